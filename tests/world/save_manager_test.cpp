// The save manager in a headless world: loading at creation, the immediate,
// deferred and periodic writes on the virtual clock, the lock, application
// events, damaged files and failed writes.
#include <filesystem>
#include <fstream>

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
    manager->ForceSave();  // locked: skipped without a word
    EXPECT_EQ(Updates(), 1);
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
  Step();  // application events reach behaviours that have started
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

TEST_F(SaveManagerTest, ADamagedPreferenceValueIsKeptAsideAtTheFirstWrite) {
  Engine::PreferenceStore::Default().SetString("save", "{\"saveCells\": 3}");
  SaveManager* manager = MakeManager({.saveType = SaveType::PlayerPrefs});
  EXPECT_EQ(logs.Count("save.read_failed"), 1);
  manager->Save(false);
  int kept = 0;
  Engine::PreferenceStore::ResetDefault();
  const Json all = Json::parse([&] {
    std::ifstream in(dir.File("preferences.json"));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }());
  for (const auto& [key, value] : all.items()) {
    if (key.rfind("save.damaged-", 0) == 0) {
      ++kept;
      EXPECT_EQ(value, "{\"saveCells\": 3}");
    }
  }
  EXPECT_EQ(kept, 1);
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
