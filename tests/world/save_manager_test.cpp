// The save manager in a headless world: loading at creation, the immediate,
// deferred and periodic writes on the virtual clock, the lock, application
// events, damaged files and records, and failed writes.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/app/Application.h"
#include "engine/core/StringHash.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/File.h"
#include "engine/storage/FileLock.h"
#include "engine/storage/PreferenceStore.h"
#include "game/save/CurrencySave.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveManager.h"
#include "game/save/StageSave.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using namespace Brannoch::Save;
namespace fs = std::filesystem;

class SaveManagerTest : public Testing::WorldTest {
 protected:
  SaveManagerTest() {
    Engine::Storage::SetPersistentDataPath(dir.Path());
    Engine::PreferenceStore::ResetDefault();
  }
  ~SaveManagerTest() override {
    world.reset();  // the manager's last write goes to our folder, before it is removed
    Engine::Storage::SetPersistentDataPath("");
    Engine::PreferenceStore::ResetDefault();
  }

  struct Settings {
    SaveType saveType = SaveType::SaveFile;
    bool clearSave = false;
    bool autoSaveEnabled = false;
    float autoSaveDelay = 10.0f;
  };
  SaveManager* MakeManager(const Settings& s) {
    Engine::GameObject* go = Make("Save Manager");
    go->SetActive(false);
    auto* manager = go->AddComponent<SaveManager>();
    manager->saveType = s.saveType;
    manager->clearSave = s.clearSave;
    manager->autoSaveEnabled = s.autoSaveEnabled;
    manager->autoSaveDelay = s.autoSaveDelay;
    go->SetActive(true);
    return manager;
  }
  SaveManager* MakeManager() { return MakeManager(Settings{}); }

  std::string SavePath() const { return dir.File("game_save"); }
  // The gold amount in the file on disk, or -1 when it has none / does not load.
  int32_t GoldOnDisk() const {
    std::vector<uint8_t> bytes;
    std::string error;
    if (Engine::Storage::ReadFile(SavePath(), bytes, error) != Engine::Storage::ReadStatus::Ok) return -1;
    DecodedSave decoded = DecodeSaveFile(bytes.data(), bytes.size());
    if (!decoded.database) return -1;
    decoded.database->Init();
    for (const auto& cell : decoded.database->saveCellsList) {
      if (cell->hash == Engine::StringHash("gold") && cell->json) return Json::parse(*cell->json)["amount"].get<int32_t>();
    }
    return -1;
  }
  int Updates() const { return logs.Count("Save file is updated"); }
  std::string Bytes(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // A save file holding these (key, text) cells, as an earlier run or another program wrote it.
  void WriteSave(const std::vector<std::pair<std::string, std::string>>& cells, std::string_view tail = {}) {
    SaveDatabase db;
    db.Init();
    for (const auto& [key, text] : cells) db.saveCellsList.push_back(std::make_shared<SaveCell>(Engine::StringHash(key), text));
    db.saveCells = db.saveCellsList;
    std::vector<uint8_t> bytes = EncodeSaveFile(db);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    std::ofstream(SavePath(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // The text of the cell of `key` in the file on disk.
  std::optional<std::string> CellOnDisk(const std::string& key) const {
    std::vector<uint8_t> bytes;
    std::string error;
    if (Engine::Storage::ReadFile(SavePath(), bytes, error) != Engine::Storage::ReadStatus::Ok) return std::nullopt;
    DecodedSave decoded = DecodeSaveFile(bytes.data(), bytes.size());
    if (!decoded.database || !decoded.warnings.empty()) return std::nullopt;
    decoded.database->Init();
    for (const auto& cell : decoded.database->saveCellsList) {
      if (cell->hash == Engine::StringHash(key)) return cell->json;
    }
    return std::nullopt;
  }
  // A new run of the game on the same folder, its data folder emptied first when `empty`.
  void Relaunch(bool empty) {
    world.reset();
    if (empty) {
      for (const auto& e : fs::directory_iterator(dir.Path())) fs::remove(e.path());
    }
    Engine::PreferenceStore::ResetDefault();
    world = std::make_unique<Engine::World>();
  }
  std::vector<std::string> DamagedFiles() const {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir.Path())) {
      if (e.path().filename().string().rfind("game_save.damaged-", 0) == 0) found.push_back(e.path().string());
    }
    return found;
  }

  Testing::TempFolder dir;
};

TEST_F(SaveManagerTest, AFirstStartCreatesTheCellAndTheFirstWriteTheFile) {
  SaveManager* manager = MakeManager();
  EXPECT_EQ(logs.Count("Save file is loaded"), 1);
  EXPECT_EQ(SaveManager::Instance(), manager);
  auto* gold = manager->GetSave<CurrencySave>("gold");
  ASSERT_NE(gold, nullptr);
  gold->Deposit(40);
  EXPECT_FALSE(Engine::Storage::FileExists(SavePath()));
  manager->Save(false);
  EXPECT_EQ(Updates(), 1);
  EXPECT_EQ(GoldOnDisk(), 40);
}

TEST_F(SaveManagerTest, ARestartSeesEveryRecordAgain) {
  {
    SaveManager* manager = MakeManager();
    manager->GetSave<CurrencySave>("gold")->Deposit(77);
    manager->GetSave<StageSave>("Stage")->SetMaxReachedStageId(2);
  }
  world.reset();  // destruction writes
  world = std::make_unique<Engine::World>();
  SaveManager* manager = MakeManager();
  EXPECT_EQ(manager->GetSave<CurrencySave>("gold")->Amount(), 77);
  EXPECT_EQ(manager->GetSave<StageSave>("Stage")->MaxReachedStageId(), 2);
}

TEST_F(SaveManagerTest, ADuplicateManagerDestroysItselfAndKeepsTheFirst) {
  SaveManager* first = MakeManager();
  MakeManager();
  Step();
  EXPECT_EQ(SaveManager::Instance(), first);
  EXPECT_EQ(logs.Count("Save file is loaded"), 1);
}

TEST_F(SaveManagerTest, DeferredSavesWaitForTheLockOnScaledTimeAndWriteOnce) {
  SaveManager* manager = MakeManager();
  manager->GetSave<CurrencySave>("gold")->Deposit(5);
  manager->Save(false);
  ASSERT_EQ(Updates(), 1);
  {
    Engine::Storage::FileLock lock(SavePath());
    ASSERT_TRUE(lock.IsHeld());
    manager->GetSave<CurrencySave>("gold")->Deposit(1);
    // ForceSave once skipped a locked file without a word, which lost the
    // last progress on quit. It now waits for the lock, and when the holder
    // keeps it past the wait, says so and names the holder's lock file.
    manager->forceSaveLockWait = 0.05f;
    manager->ForceSave();
    EXPECT_EQ(Updates(), 1);
    EXPECT_EQ(logs.Count("save.lock_timeout"), 1);
    EXPECT_EQ(logs.CountContaining(SavePath() + ".lock is held by another writer"), 1);
    manager->Save(true);
    manager->Save(true);  // a second request adds nothing
    EXPECT_TRUE(manager->IsDeferredSaveRunning());
    Engine::Time::SetTimeScale(0.0f);  // the retry wait stands still
    Step(60);
    EXPECT_EQ(Updates(), 1);
    Engine::Time::SetTimeScale(1.0f);
    Step(30);
    EXPECT_EQ(Updates(), 1);
    EXPECT_EQ(GoldOnDisk(), 5);
    manager->GetSave<CurrencySave>("gold")->Deposit(10);  // changed while waiting: written too
  }
  Step(13);  // within one 0.2 s retry of scaled time
  EXPECT_EQ(Updates(), 2);
  EXPECT_FALSE(manager->IsDeferredSaveRunning());
  EXPECT_EQ(GoldOnDisk(), 16);
  Step(60);
  EXPECT_EQ(Updates(), 2);
}

// The write on quit is the last chance to save: another writer holding the
// lock for a moment (the tool editing the file) delays it but never skips it.
TEST_F(SaveManagerTest, AQuitWhileAnotherWriterHoldsTheLockStillSaves) {
  SaveManager* manager = MakeManager();
  manager->forceSaveLockWait = 60.0f;  // the wait ends when the lock is free, long before this
  manager->GetSave<CurrencySave>("gold")->Deposit(21);
  auto holder = std::make_unique<Engine::Storage::FileLock>(SavePath());
  ASSERT_TRUE(holder->IsHeld());
  std::atomic<bool> quitting{false};
  std::thread otherWriter([&] {
    while (!quitting.load()) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the quit is waiting by now
    holder.reset();
  });
  quitting = true;
  world.reset();  // the quit: the manager's destruction writes
  otherWriter.join();
  EXPECT_EQ(Updates(), 1);
  EXPECT_EQ(logs.Count("save.lock_timeout"), 0);
  EXPECT_EQ(GoldOnDisk(), 21);
  world = std::make_unique<Engine::World>();
}

TEST_F(SaveManagerTest, AnUnlockedDeferredSaveWritesInTheSameFrame) {
  SaveManager* manager = MakeManager();
  manager->GetSave<CurrencySave>("gold")->Deposit(3);
  manager->Save(true);
  EXPECT_EQ(Updates(), 1);
  EXPECT_FALSE(manager->IsDeferredSaveRunning());
  EXPECT_EQ(GoldOnDisk(), 3);
}

TEST_F(SaveManagerTest, ThePeriodicSaveRunsOnRealTime) {
  SaveManager* manager = MakeManager({.autoSaveEnabled = true, .autoSaveDelay = 1.0f});
  manager->GetSave<CurrencySave>("gold");
  Engine::Time::SetTimeScale(0.0f);
  StepSeconds(0.9f);
  EXPECT_EQ(Updates(), 0);
  StepSeconds(0.2f);
  EXPECT_EQ(Updates(), 1);
  StepSeconds(2.05f);
  EXPECT_EQ(Updates(), 3);
}

TEST_F(SaveManagerTest, FocusLossAndPauseWrite) {
  SaveManager* manager = MakeManager();
  Step();
  manager->GetSave<CurrencySave>("gold")->Deposit(1);
  world->SendApplicationFocus(true);
  world->SendApplicationPause(false);
  EXPECT_EQ(Updates(), 0);
  world->SendApplicationFocus(false);
  EXPECT_EQ(Updates(), 1);
  manager->GetSave<CurrencySave>("gold")->Deposit(1);
  world->SendApplicationPause(true);
  EXPECT_EQ(Updates(), 2);
  EXPECT_EQ(GoldOnDisk(), 2);
}

// The window may lose focus, or the phone lock, while the first scene is
// still loading: the manager has woken (the database is loaded) but no
// frame has run, and that event must still write. It comes the way the
// program sends it: the platform's event, through the application loop.
TEST_F(SaveManagerTest, AFocusLossOrPauseBeforeTheFirstFrameStillWrites) {
  struct Case {
    const char* name;
    bool pause;  // else a focus loss
  };
  for (const Case c : {Case{"focus loss", false}, Case{"pause", true}}) {
    SCOPED_TRACE(c.name);
    world.reset();  // the last case's manager writes as it goes
    fs::remove(SavePath());
    world = std::make_unique<Engine::World>();
    Engine::Application app(game->Platform(), *world);
    SaveManager* manager = MakeManager();
    manager->GetSave<CurrencySave>("gold")->Deposit(7);
    const int before = Updates();
    if (c.pause) {
      game->Platform().onPauseChanged.Raise(true);
    } else {
      game->Platform().onFocusChanged.Raise(false);
    }
    EXPECT_EQ(Updates(), before + 1);
    EXPECT_EQ(GoldOnDisk(), 7);
  }
}

TEST_F(SaveManagerTest, ADamagedFileIsKeptAsideBeforeTheFirstWrite) {
  std::ofstream(SavePath(), std::ios::binary) << "not a save at all";
  SaveManager* manager = MakeManager();
  EXPECT_EQ(logs.Count("save.read_failed"), 1);
  EXPECT_EQ(manager->GetSave<CurrencySave>("gold")->Amount(), 0);  // the game starts empty
  EXPECT_TRUE(DamagedFiles().empty());  // nothing moves before a write
  manager->GetSave<CurrencySave>("gold")->Deposit(9);
  manager->ForceSave();
  const std::vector<std::string> kept = DamagedFiles();
  ASSERT_EQ(kept.size(), 1u);
  std::ifstream in(kept[0], std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a save at all");
  EXPECT_EQ(logs.CountContaining("Damaged save file kept as " + kept[0]), 1);
  EXPECT_EQ(GoldOnDisk(), 9);
  manager->ForceSave();  // only once
  EXPECT_EQ(DamagedFiles().size(), 1u);
}

// A record whose text does not read is replaced by its default, as always;
// the file that holds the text is copied aside before the first write that
// replaces it, so the player's data is never lost to a save.
TEST_F(SaveManagerTest, ADamagedRecordsTextIsKeptBeforeTheWriteThatReplacesIt) {
  const char* damaged[] = {"{\"amount\":5X0}", "{\"amount\":\"5\"}", "[5]"};
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    Relaunch(true);
    WriteSave({{"gold", text}, {"Stage", "{\"maxReachedStageId\":4}"}});
    const std::string original = Bytes(SavePath());
    SaveManager* manager = MakeManager();
    auto* gold = manager->GetSave<CurrencySave>("gold");
    EXPECT_EQ(gold->Amount(), 0);  // the default stands in
    EXPECT_TRUE(DamagedFiles().empty());  // nothing moves before a write
    gold->Deposit(3);
    manager->Save(false);
    const std::vector<std::string> kept = DamagedFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Bytes(kept[0]), original);
    EXPECT_EQ(logs.CountContaining("Save cells " + std::to_string(Engine::StringHash("gold")) +
                                   " did not read cleanly and are replaced by this write; their text is kept in " + kept[0]),
              1);
    EXPECT_EQ(GoldOnDisk(), 3);
    EXPECT_EQ(CellOnDisk("Stage"), "{\"maxReachedStageId\":4}");  // never asked for: verbatim
    manager->Save(false);  // one copy per damaged text
    EXPECT_EQ(DamagedFiles().size(), 1u);
    EXPECT_EQ(logs.Count("save.copied_aside"), 1);
    logs.Clear();
  }
}

// Unknown members are not damage: the record format has always dropped them.
TEST_F(SaveManagerTest, UnknownMembersAreDroppedOnWriteBackWithoutACopy) {
  WriteSave({{"gold", "{\"amount\":5,\"bonus\":1}"}});
  SaveManager* manager = MakeManager();
  EXPECT_EQ(manager->GetSave<CurrencySave>("gold")->Amount(), 5);
  manager->Save(false);
  EXPECT_TRUE(DamagedFiles().empty());
  EXPECT_EQ(CellOnDisk("gold"), "{\"amount\":5}");
}

// Readers of the format ignore bytes after the message end: the game keeps
// such a file and its records, and its next write is clean.
TEST_F(SaveManagerTest, AFileWithATailLoadsAndTheNextWriteIsClean) {
  WriteSave({{"gold", "{\"amount\":7}"}}, "trailing junk");
  SaveManager* manager = MakeManager();
  EXPECT_EQ(logs.Count("save.read_warning"), 1);
  EXPECT_EQ(logs.Count("save.read_failed"), 0);
  EXPECT_EQ(manager->GetSave<CurrencySave>("gold")->Amount(), 7);
  manager->Save(false);
  EXPECT_TRUE(DamagedFiles().empty());
  EXPECT_EQ(CellOnDisk("gold"), "{\"amount\":7}");  // no warning on reading it back
}

TEST_F(SaveManagerTest, AFailedWriteKeepsTheOldFileAndEndsTheDeferredSave) {
  SaveManager* manager = MakeManager();
  manager->GetSave<CurrencySave>("gold")->Deposit(4);
  manager->Save(false);
  ASSERT_EQ(Updates(), 1);
  // The folder can no longer take the temporary file: replace it by a file.
  const std::string moved = dir.Path() + "-away";
  fs::rename(dir.Path(), moved);
  std::ofstream(dir.Path()) << "";
  manager->GetSave<CurrencySave>("gold")->Deposit(1);
  manager->Save(true);
  EXPECT_EQ(logs.Count("save.write_failed"), 1);
  EXPECT_FALSE(manager->IsDeferredSaveRunning());
  Step(30);
  EXPECT_EQ(logs.Count("save.write_failed"), 1);
  EXPECT_EQ(Updates(), 1);  // never claimed
  fs::remove(dir.Path());
  fs::rename(moved, dir.Path());
  EXPECT_EQ(GoldOnDisk(), 4);
  EXPECT_FALSE(Engine::Storage::FileExists(Engine::Storage::TempPathFor(SavePath())));
}

TEST_F(SaveManagerTest, AStaleTemporaryIsRemovedAtStartAndNeverRead) {
  {
    SaveManager* manager = MakeManager();
    manager->GetSave<CurrencySave>("gold")->Deposit(8);
  }
  world.reset();
  std::ofstream(Engine::Storage::TempPathFor(SavePath()), std::ios::binary) << "half a wri";
  world = std::make_unique<Engine::World>();
  SaveManager* manager = MakeManager();
  EXPECT_FALSE(Engine::Storage::FileExists(Engine::Storage::TempPathFor(SavePath())));
  EXPECT_EQ(logs.Count("save.stale_temp_removed"), 1);
  EXPECT_EQ(manager->GetSave<CurrencySave>("gold")->Amount(), 8);
}

TEST_F(SaveManagerTest, ClearSaveIgnoresTheFileAndOverwritesItOnTheFirstWrite) {
  {
    MakeManager()->GetSave<CurrencySave>("gold")->Deposit(50);
  }
  world.reset();
  world = std::make_unique<Engine::World>();
  SaveManager* manager = MakeManager({.clearSave = true});
  EXPECT_EQ(logs.Count("New save is created"), 1);
  EXPECT_EQ(manager->GetSave<CurrencySave>("gold")->Amount(), 0);
  EXPECT_EQ(GoldOnDisk(), 50);
  manager->Save(false);
  EXPECT_EQ(GoldOnDisk(), 0);
  EXPECT_TRUE(DamagedFiles().empty());
}

TEST_F(SaveManagerTest, ThePreferenceStoreTakesEverySaveAtOnceAndNoFileIsWritten) {
  SaveManager* manager = MakeManager({.saveType = SaveType::PlayerPrefs});
  EXPECT_EQ(logs.Count("Loaded SaveDatabase from PlayerPrefs"), 1);
  manager->GetSave<CurrencySave>("gold")->Deposit(12);
  manager->Save(true);
  EXPECT_EQ(logs.Count("Save Database is sent to PlayerPrefs"), 1);
  manager->Save(false);
  Step();
  world->SendApplicationFocus(false);
  EXPECT_EQ(logs.Count("Save Database is sent to PlayerPrefs"), 3);
  EXPECT_FALSE(Engine::Storage::FileExists(SavePath()));
  Engine::PreferenceStore::ResetDefault();  // read back from the disk
  const Json stored = Json::parse(Engine::PreferenceStore::Default().GetString("save"));
  EXPECT_EQ(stored["versionId"], "");
  ASSERT_EQ(stored["saveCells"].size(), 1u);
  EXPECT_EQ(stored["saveCells"][0]["hash"], Engine::StringHash("gold"));
  EXPECT_EQ(stored["saveCells"][0]["json"], "{\"amount\":12}");
}

// A "save" preference that is not a database is kept aside at the first
// write, whatever its JSON type; so is one holding a record whose text does
// not read, before the write that replaces that text.
TEST_F(SaveManagerTest, ADamagedPreferenceValueIsKeptAsideAtTheFirstWrite) {
  const Json damagedCell = Json::parse(R"({"versionId":"","saveCells":[{"hash":)" +
                                       std::to_string(Engine::StringHash("gold")) + R"(,"json":"{\"amount\":5X0}"}]})");
  struct Case {
    const char* name;
    Json stored;
    const char* logId;
  };
  const Case cases[] = {
      {"a text that is no database", "{\"saveCells\": 3}", "save.moved_aside"},
      {"an object", Json::parse(R"({"saveCells":[]})"), "save.moved_aside"},
      {"a number", 5, "save.moved_aside"},
      {"a database with a damaged record", damagedCell.dump(), "save.copied_aside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch(true);
    Engine::PreferenceStore::Default().SetValue("save", c.stored);
    SaveManager* manager = MakeManager({.saveType = SaveType::PlayerPrefs});
    manager->GetSave<CurrencySave>("gold")->Deposit(2);
    manager->Save(false);
    manager->Save(false);  // kept once
    EXPECT_EQ(logs.Count(c.logId), 1);
    const Json all = Json::parse(Bytes(dir.File("preferences.json")));
    std::vector<Json> kept;
    for (const auto& [key, value] : all.items()) {
      if (key.rfind("save.damaged-", 0) == 0) kept.push_back(value);
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0], c.stored);
    const Json saved = Json::parse(all["save"].get<std::string>());
    EXPECT_EQ(saved["saveCells"][0]["json"], "{\"amount\":2}");
    logs.Clear();
  }
}

TEST_F(SaveManagerTest, LoadingRaisesOnSaveLoadedAndAClearStartDoesNot) {
  for (bool clear : {false, true}) {
    Engine::GameObject* go = Make("Save Manager");
    go->SetActive(false);
    auto* manager = go->AddComponent<SaveManager>();
    manager->clearSave = clear;
    int raised = 0;
    manager->OnSaveLoaded.Add([&] { ++raised; });
    go->SetActive(true);
    EXPECT_TRUE(manager->IsSaveLoaded());
    EXPECT_EQ(raised, clear ? 0 : 1) << clear;
    world->DestroyImmediate(go);  // the next one is the first again
  }
}

TEST_F(SaveManagerTest, DeleteSaveFileRemovesTheFileAndEveryPreference) {
  MakeManager()->Save(false);
  Engine::PreferenceStore::Default().SetString("language", "fr");
  ASSERT_TRUE(Engine::PreferenceStore::Default().Save());
  SaveManager::DeleteSaveFile();
  EXPECT_EQ(logs.Count("Save file is deleted!"), 1);
  EXPECT_FALSE(Engine::Storage::FileExists(SavePath()));
  Engine::PreferenceStore::ResetDefault();
  EXPECT_FALSE(Engine::PreferenceStore::Default().HasKey("language"));
  SaveManager::DeleteSaveFile();  // nothing left to delete: no error
  EXPECT_EQ(logs.CountLevel(Engine::LogLevel::Error), 0);
}

TEST_F(SaveManagerTest, RecordsBeforeTheDatabaseIsReadyAreRefused) {
  Engine::GameObject* go = Make("Save Manager");
  go->SetActive(false);
  auto* manager = go->AddComponent<SaveManager>();
  EXPECT_EQ(manager->GetSave<CurrencySave>("gold"), nullptr);
  EXPECT_EQ(logs.Count("Save file has not been loaded yet"), 1);
}

}  // namespace
