#pragma once
// The save manager: loads the save database when it is created (before every
// other component), hands out live records, and writes the whole database
// when asked, periodically, and when the application loses focus, is paused
// or closes. The database goes to the file "game_save" of the persistent data
// folder or, by an authored setting, to the preference store under "save".
//
// The file is never lost: writes are atomic, a file that failed to load is
// kept aside before the first write over it, and a failed write keeps the
// previous file.
//
// The surviving instance registers itself in its world's services; the game
// controller's registry and Instance() read it from there.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/scene/CurrentService.h"
#include "game/save/ISaveManager.h"
#include "game/save/SaveDatabase.h"
#include "game/save/SerializationHelper.h"

namespace Brannoch::Save {

// Where the database goes (authored).
enum class SaveType : int32_t { SaveFile = 0, PlayerPrefs = 1 };

}  // namespace Brannoch::Save

namespace Engine {
template <>
struct EnumNames<Brannoch::Save::SaveType> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {{"SaveFile", 0}, {"PlayerPrefs", 1}};
};
}  // namespace Engine

namespace Brannoch::Save {

class SaveManager final : public Engine::Behaviour, public ISaveManager {
  ENGINE_COMPONENT(SaveManager)

 public:
  static constexpr int EXECUTION_ORDER = -100;
  static constexpr std::string_view SAVE_FILE_NAME = "game_save";
  static constexpr std::string_view PREFERENCE_KEY = "save";
  static constexpr float LOCKED_RETRY_SECONDS = 0.2f;  // scaled game time between tests of a locked file

  // Authored.
  SaveType saveType = SaveType::SaveFile;
  bool clearSave = false;        // start with an empty database instead of loading
  bool autoSaveEnabled = false;  // run the periodic save
  float autoSaveDelay = 60.0f;   // seconds of real time between periodic saves

  void Fields(Engine::FieldVisitor& v) override {
    v("saveType", saveType);
    v("clearSave", clearSave);
    v("autoSaveEnabled", autoSaveEnabled);
    v("autoSaveDelay", autoSaveDelay);
  }

  // The current world's surviving instance, or nullptr.
  static SaveManager* Instance() { return Engine::FindCurrentService<SaveManager>(); }

  using ISaveManager::GetSave;
  // Logs "Save file has not been loaded yet" and gives nullptr before the database is ready.
  ISave* GetSave(int32_t hash, const RecordKind& kind) override;
  void Save(bool multithreading) override;
  void ForceSave();
  // Maintenance: deletes the file and every preference, logs "Save file is deleted!".
  static void DeleteSaveFile();
  void InitClear();
  void Load();
  void LoadSave();

  SaveDatabase* GetSaveDatabase() const { return database_.get(); }
  bool IsSaveLoaded() const { return isSaveLoaded_; }
  bool IsDeferredSaveRunning() const { return saveRoutineRunning_; }
  Engine::Event<> OnSaveLoaded;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;

 private:
  Engine::Routine SaveCoroutine();
  Engine::Routine AutoSaveCoroutine();
  WriteResult WriteSaveFile();
  void SendToPreferences();

  std::unique_ptr<SaveDatabase> database_;
  bool isSaveLoaded_ = false;
  bool isDuplicate_ = false;
  Engine::RoutineHandle saveCoroutine_;
  bool saveRoutineRunning_ = false;
  bool autoSaveRunning_ = false;
  bool damagedFile_ = false;         // "game_save" failed to load: keep it aside before writing
  std::string damagedPreference_;    // the "save" value that failed to load, kept aside at the first write
};

}  // namespace Brannoch::Save
