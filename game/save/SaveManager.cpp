#include "game/save/SaveManager.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/File.h"
#include "engine/storage/PreferenceStore.h"

namespace Brannoch::Save {

using Engine::LogLevel;
namespace Log = Engine::Log;
namespace Storage = Engine::Storage;

namespace {
std::string JoinHashes(const std::vector<int32_t>& hashes) {
  std::string text;
  for (int32_t hash : hashes) text += (text.empty() ? "" : ", ") + std::to_string(hash);
  return text;
}
}  // namespace

void SaveManager::Awake() {
  Engine::World& world = *GetWorld();
  // The first manager of a world serves for its whole life; one arriving later (a reloaded scene) removes itself.
  if (!world.Services().RegisterSole(*this)) {
    isDuplicate_ = true;
    Engine::Destroy(&GetGameObject());
    return;
  }
  world.DontDestroyOnLoad(GetGameObject());
  // A write killed half-way leaves its temporary file; it is never read.
  const std::string path = SerializationHelper::PathOf(SAVE_FILE_NAME);
  if (Storage::RemoveStaleTemp(path)) {
    Log::Write(LogLevel::Info, "save.stale_temp_removed", "Removed an unfinished save write " + Storage::TempPathFor(path));
  }
  if (clearSave) {
    InitClear();
  } else {
    Load();
  }
  if (autoSaveEnabled && !autoSaveRunning_) {
    if (!(autoSaveDelay > 0.0f)) {
      Log::Write(LogLevel::Warning, "save.autosave_delay", "autoSaveDelay must be above 0 seconds; the periodic save is off");
    } else {
      autoSaveRunning_ = true;
      StartRoutine(AutoSaveCoroutine());
    }
  }
}

void SaveManager::OnEnable() {
  // Routines stop with the component; a re-enabled manager resumes its periodic save.
  if (!isDuplicate_ && isSaveLoaded_ && autoSaveEnabled && autoSaveDelay > 0.0f && !autoSaveRunning_) {
    autoSaveRunning_ = true;
    StartRoutine(AutoSaveCoroutine());
  }
}

void SaveManager::OnDisable() {
  autoSaveRunning_ = false;
  saveRoutineRunning_ = false;
  saveCoroutine_ = {};
}

void SaveManager::OnDestroy() {
  if (isDuplicate_) return;
  ForceSave();
  GetWorld()->Services().Unregister(*this);
}

void SaveManager::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) ForceSave();
}

void SaveManager::OnApplicationPause(bool paused) {
  if (paused) ForceSave();
}

void SaveManager::InitClear() {
  database_ = std::make_unique<SaveDatabase>();
  database_->Init();
  Log::Info("New save is created");
  isSaveLoaded_ = true;
}

void SaveManager::Load() {
  if (isSaveLoaded_) return;
  if (saveType == SaveType::PlayerPrefs) {
    const std::optional<Json> stored = Engine::PreferenceStore::Default().GetValue(PREFERENCE_KEY);
    std::optional<SaveDatabase> loaded;
    std::string error;
    if (!stored || stored->is_null() || (stored->is_string() && stored->get_ref<const std::string&>().empty())) {
      // Nothing saved yet.
    } else if (!stored->is_string()) {
      error = std::string("the value is a JSON ") + stored->type_name() + ", not the database's JSON text";
    } else if (Json parsed = Json::parse(stored->get_ref<const std::string&>(), nullptr, false); parsed.is_discarded()) {
      error = "the value is not valid JSON";
    } else {
      loaded = SaveDatabase::FromJson(parsed, error);
    }
    if (!error.empty()) {
      Log::Write(LogLevel::Error, "save.read_failed", "Preference \"save\" cannot be read: " + error);
      damagedPreference_ = *stored;
    }
    database_ = std::make_unique<SaveDatabase>(loaded ? std::move(*loaded) : SaveDatabase());
    database_->Init();
    Log::Info("Loaded SaveDatabase from PlayerPrefs");
  } else {
    LoadSave();
    database_->Init();
    Log::Info("Save file is loaded");
  }
  isSaveLoaded_ = true;
  OnSaveLoaded.Raise();
}

void SaveManager::LoadSave() {
  LoadedDatabase loaded = SerializationHelper::DeserializePersistent(SAVE_FILE_NAME, false);
  damagedFile_ = loaded.state == LoadState::Damaged;
  database_ = std::make_unique<SaveDatabase>(std::move(loaded.database));
}

ISave* SaveManager::GetSave(int32_t hash, const RecordKind& kind) {
  if (!isSaveLoaded_ || !database_) {
    Log::Error("Save file has not been loaded yet");
    return nullptr;
  }
  return database_->GetSave(hash, kind);
}

void SaveManager::Save(bool multithreading) {
  if (!database_) return;
  database_->Flush();
  if (saveType == SaveType::PlayerPrefs) {
    SendToPreferences();
    return;
  }
  if (!multithreading) {
    ForceSave();
    return;
  }
  if (saveRoutineRunning_) return;  // the waiting save writes the database as it is then
  saveRoutineRunning_ = true;
  saveCoroutine_ = StartRoutine(SaveCoroutine());
}

void SaveManager::ForceSave() {
  if (!database_) return;
  database_->Flush();
  if (saveType == SaveType::PlayerPrefs) {
    SendToPreferences();
    return;
  }
  // Run on quit, focus loss and pause: skipping for a writer that holds the
  // lock for a moment would lose the last progress, so wait for it.
  WriteSaveFile(ForceSaveLockWait());
}

std::chrono::milliseconds SaveManager::ForceSaveLockWait() const {
  constexpr float MAX_SECONDS = 60.0f;  // beyond that the player sees a hung game, not a save
  const float seconds = std::isfinite(forceSaveLockWait) ? std::clamp(forceSaveLockWait, 0.0f, MAX_SECONDS) : 0.0f;
  return std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000.0f));
}

WriteResult SaveManager::WriteSaveFile(std::chrono::milliseconds lockWait) {
  Storage::FileLock lock;
  WriteResult failure = WriteResult::Failed;
  if (!SerializationHelper::LockForWrite(SAVE_FILE_NAME, lockWait, lock, failure)) return failure;
  if (!KeepDamagedDataAside(SerializationHelper::PathOf(SAVE_FILE_NAME))) return WriteResult::Failed;
  const WriteResult result = SerializationHelper::SerializePersistentHeld(*database_, SAVE_FILE_NAME);
  if (result == WriteResult::Written) Log::Info("Save file is updated");
  return result;
}

bool SaveManager::KeepDamagedDataAside(const std::string& path) {
  // Better no write than the loss of the only copy of the player's progress.
  if (damagedFile_ && Storage::FileExists(path)) {
    std::string error;
    const std::string aside = Storage::MoveAside(path, error);
    if (aside.empty()) {
      Log::Write(LogLevel::Error, "save.write_failed", "Save file is not updated: the damaged file could not be kept: " + error);
      return false;
    }
    Log::Write(LogLevel::Warning, "save.moved_aside", "Damaged save file kept as " + aside);
  }
  damagedFile_ = false;
  const std::vector<int32_t> damaged = database_->DamagedCellHashes();
  if (damaged.empty()) return true;
  const std::string cells = JoinHashes(damaged);
  if (Storage::FileExists(path)) {
    std::string error;
    const std::string aside = Storage::CopyAside(path, error);
    if (aside.empty()) {
      Log::Write(LogLevel::Error, "save.write_failed",
                 "Save file is not updated: the text of damaged save cells " + cells + " could not be kept: " + error);
      return false;
    }
    Log::Write(LogLevel::Warning, "save.copied_aside",
               "Save cells " + cells + " did not read cleanly and are replaced by this write; their text is kept in " + aside);
  }
  database_->MarkDamagedTextsKept();
  return true;
}

void SaveManager::SendToPreferences() {
  Engine::PreferenceStore& store = Engine::PreferenceStore::Default();
  KeepDamagedPreferenceAside(store);
  store.SetString(PREFERENCE_KEY, database_->ToJson().dump(-1, ' ', false, Json::error_handler_t::replace));
  store.Save();
  Log::Info("Save Database is sent to PlayerPrefs");
}

void SaveManager::KeepDamagedPreferenceAside(Engine::PreferenceStore& store) {
  const std::vector<int32_t> damagedCells = database_->DamagedCellHashes();
  if (!damagedPreference_ && damagedCells.empty()) return;
  const std::string stamp = std::string(PREFERENCE_KEY) + ".damaged-" + Storage::TimestampNow();
  std::string asideKey = stamp;
  for (int n = 2; store.HasKey(asideKey); ++n) asideKey = stamp + "-" + std::to_string(n);  // never over an earlier one
  if (damagedPreference_) {
    store.SetValue(asideKey, std::move(*damagedPreference_));
    Log::Write(LogLevel::Warning, "save.moved_aside", "Damaged save value kept under the preference key " + asideKey);
    damagedPreference_.reset();
    database_->MarkDamagedTextsKept();  // the whole value is kept, any damaged record in it too
    return;
  }
  // The stored value still holds the texts this write replaces.
  if (std::optional<Json> stored = store.GetValue(PREFERENCE_KEY)) {
    store.SetValue(asideKey, std::move(*stored));
    Log::Write(LogLevel::Warning, "save.copied_aside",
               "Save cells " + JoinHashes(damagedCells) +
                   " did not read cleanly and are replaced by this write; their text is kept under the preference key " + asideKey);
  }
  database_->MarkDamagedTextsKept();
}

Engine::Routine SaveManager::SaveCoroutine() {
  for (;;) {
    while (SerializationHelper::IsFileLocked(SAVE_FILE_NAME)) co_await Engine::WaitForSeconds{LOCKED_RETRY_SECONDS};
    // Records are live: what is written is the database as it is now.
    database_->Flush();
    // Another writer may take the lock between the test and the write: wait again.
    if (WriteSaveFile(std::chrono::milliseconds(0)) != WriteResult::Locked) break;
    co_await Engine::WaitForSeconds{LOCKED_RETRY_SECONDS};
  }
  // Written, or failed with an error line: either way this save is over.
  saveRoutineRunning_ = false;
  saveCoroutine_ = {};
}

Engine::Routine SaveManager::AutoSaveCoroutine() {
  for (;;) {
    co_await Engine::WaitForSecondsRealtime{autoSaveDelay};
    Save(true);
  }
}

void SaveManager::DeleteSaveFile() {
  SerializationHelper::DeletePersistent(SAVE_FILE_NAME);
  Engine::PreferenceStore& store = Engine::PreferenceStore::Default();
  store.DeleteAll();
  store.Save();
  Log::Info("Save file is deleted!");
}

}  // namespace Brannoch::Save
