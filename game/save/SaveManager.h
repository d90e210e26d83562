#pragma once
// The save manager: loads the save database when it is created (before every
// other component), hands out live records, and writes the whole database
// when asked, periodically, and when the application loses focus, is paused
// or closes. The database goes to the file "game_save" of the persistent data
// folder or, by an authored setting, to the preference store under "save".
//
// The file is never lost: writes are atomic, a file that failed to load is
// kept aside before the first write over it (and a copy of one holding a
// record that did not read cleanly, before the write that replaces that
// record), and a failed write keeps the previous file. The write on quit,
// focus loss and pause waits a little for another writer's lock rather than
// skip: it may be the last chance to save.
//
// The surviving instance registers itself in its world's services; the game
// controller's registry and Instance() read it from there.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/scene/CurrentService.h"
#include "engine/storage/PreferenceStore.h"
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
  // Seconds of real time ForceSave waits for another writer's lock (the tool
  // editing the file holds it for milliseconds) before it gives up with an
  // error; the game stands still meanwhile. Typical 2; at most 60.
  float forceSaveLockWait = 2.0f;

  void Fields(Engine::FieldVisitor& v) override {
    v("saveType", saveType);
    v("clearSave", clearSave);
    v("autoSaveEnabled", autoSaveEnabled);
    v("autoSaveDelay", autoSaveDelay);
    v("forceSaveLockWait", forceSaveLockWait);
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
  // Waits up to `lockWait` for another writer's lock (0: tries once, quietly).
  WriteResult WriteSaveFile(std::chrono::milliseconds lockWait);
  // Under the file's lock, before a write: the damaged file moved aside, or a
  // copy of a file whose damaged record texts the write replaces. False (and
  // an error line) when that failed: then nothing is written.
  bool KeepDamagedDataAside(const std::string& path);
  void SendToPreferences();
  // The same for the preference store: the damaged "save" value, or the one
  // holding damaged record texts, under a "save.damaged-…" key.
  void KeepDamagedPreferenceAside(Engine::PreferenceStore& store);
  std::chrono::milliseconds ForceSaveLockWait() const;

  std::unique_ptr<SaveDatabase> database_;
  bool isSaveLoaded_ = false;
  bool isDuplicate_ = false;
  Engine::RoutineHandle saveCoroutine_;
  bool saveRoutineRunning_ = false;
  bool autoSaveRunning_ = false;
  bool damagedFile_ = false;                   // "game_save" failed to load: keep it aside before writing
  std::optional<Json> damagedPreference_;      // the "save" value that failed to load, kept aside at the first write
};

}  // namespace Brannoch::Save
