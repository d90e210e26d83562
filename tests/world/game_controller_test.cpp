// The game controller in a headless world with small scenes of its own
// (tests/data/scenes/flow): start-up order, duplicates of the persistent
// services, the main-menu music, the scene flow with and without a loading
// screen, and where gold goes when a run starts, ends and is left behind.
#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "game/core/LoadingScreenBehavior.h"
#include "game/services/audio/AudioManager.h"
#include "tests/fixtures/GameFlow.h"

namespace {

using Testing::CurrencySave;
using Testing::GameController;
using Testing::SaveManager;
using Testing::StageSave;
using Testing::StartupProbe;
using GameControllerTest = Testing::GameFlowTest;

// Put beside the loading screen's bar: what it showed in each frame, after every Update.
class BarWatcher final : public Engine::Behaviour {
  ENGINE_COMPONENT(BarWatcher)
 public:
  void Fields(Engine::FieldVisitor&) override {}
  void LateUpdate() override {
    if (auto* screen = GetGameObject().GetComponent<Brannoch::LoadingScreenBehavior>())
      shown->push_back(screen->Shown());
  }
  std::vector<float>* shown = nullptr;
};

TEST_F(GameControllerTest, StartsOnTheLoadingScreenWithTheSaveManagerFirstAndTheMenuMusicAFifthOfASecondLater) {
  Launch();
  EXPECT_TRUE(StartupProbe::saveLoadedAtAwake) << "the save manager wakes before every other component";
  GameController* controller = GameController::Instance();
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(GameController::FirstTimeLoaded());
  EXPECT_EQ(world->GetTime().targetFrameRate, 60);
  ASSERT_NE(GameController::Gold(), nullptr);
  ASSERT_NE(GameController::StageSave(), nullptr);
  EXPECT_TRUE(GameController::StageSave()->loadedBefore);
  EXPECT_EQ(logs.Count("Save file has not been loaded yet"), 0);

  // 0.1 s in: the main menu has replaced the loading screen, no music yet.
  Step(4);
  EXPECT_TRUE(Has("Menu Marker"));
  EXPECT_FALSE(Has("Loading Marker"));
  EXPECT_EQ(GameController::Music(), nullptr);
  // The services came along; the wait for the music was not lost with the loading screen.
  StepSeconds(0.15f);
  Engine::AudioSource* music = GameController::Music();
  ASSERT_NE(music, nullptr) << "the main-menu music starts 0.2 s after the first start";
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(GameController::Instance(), controller);
  EXPECT_EQ((std::vector<std::string>{"+Loading Screen", "-Loading Screen", "+Main Menu"}), events);
  EXPECT_EQ(logs.CountLevel(Engine::LogLevel::Warning), 0) << Problems();
  EXPECT_EQ(logs.CountLevel(Engine::LogLevel::Error), 0) << Problems();
}

TEST_F(GameControllerTest, ALaterCopyOfThePersistentServicesDestroysItselfAndLeavesTheFirstAlone) {
  Launch();
  Settle();
  StepSeconds(0.3f);
  GameController* controller = GameController::Instance();
  SaveManager* saves = SaveManager::Instance();
  Brannoch::Audio::AudioManager* audio = Brannoch::Audio::AudioManager::instance;
  Engine::AudioSource* music = GameController::Music();
  CurrencySave* gold = GameController::Gold();
  ASSERT_NE(music, nullptr);
  gold->amount = 70;

  // The loading screen comes again with the stage's scene change, and with it a copy of everything.
  GameController::StageSave()->resetAbilities = false;
  GameController::LoadStage();
  Settle();
  EXPECT_TRUE(Has("Game Marker"));
  EXPECT_EQ(Controllers(), 1);
  EXPECT_EQ(GameController::Instance(), controller);
  EXPECT_EQ(SaveManager::Instance(), saves);
  EXPECT_EQ(Brannoch::Audio::AudioManager::instance.Get(), audio);
  EXPECT_EQ(GameController::Music(), music);
  EXPECT_EQ(GameController::Gold(), gold);
  EXPECT_EQ(gold->amount, 70);
  EXPECT_FALSE(GameController::FirstTimeLoaded()) << "the next main menu is not the first of this process";
}

TEST_F(GameControllerTest, SceneFlowGoesThroughTheLoadingScreenWhenTheBuildHasOne) {
  struct Case {
    const char* name;
    bool withLoadingScreen;
    std::vector<std::string> toGame;
    std::vector<std::string> toMenu;
    int warnings;  // the missing loading screen, once per change
  };
  const Case cases[] = {
      {"with a loading screen",
       true,
       {"+Loading Screen (added)", "-Main Menu", "-Loading Screen", "+Game"},
       {"+Loading Screen (added)", "-Game", "-Loading Screen", "+Main Menu"},
       0},
      {"without one", false, {"-Main Menu", "+Game"}, {"-Game", "+Main Menu"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch(c.withLoadingScreen);
    Settle();
    logs.Clear();
    events.clear();
    GameController::StageSave()->resetAbilities = true;
    GameController::LoadStage();
    GameController::LoadStage();  // a second press while the change runs changes nothing
    // The game scene is built in the background and held at 90 percent until the controller lets it in.
    float progressBeforeGame = 0.0f;
    for (int i = 0; i < 600 && !Has("Game Marker"); ++i) {
      Step();
      if (!Has("Game Marker")) progressBeforeGame = std::max(progressBeforeGame, GameController::LoadingProgress());
    }
    Settle();
    EXPECT_TRUE(Has("Game Marker"));
    EXPECT_FALSE(Has("Menu Marker"));
    EXPECT_FALSE(Has("Loading Marker"));
    EXPECT_GE(progressBeforeGame, GameController::ACTIVATION_PROGRESS);
    EXPECT_EQ(c.toGame, events);

    events.clear();
    GameController::LoadMainMenu();
    Settle();
    EXPECT_TRUE(Has("Menu Marker"));
    EXPECT_FALSE(Has("Game Marker"));
    EXPECT_EQ(c.toMenu, events);
    EXPECT_EQ(logs.CountLevel(Engine::LogLevel::Warning), c.warnings) << Problems();
    EXPECT_EQ(logs.Count("Loading screen scene not found. Please add a loading screen scene to the project settings "
                         "or ensure it exists in the build settings."),
              c.warnings);
    EXPECT_EQ(logs.CountLevel(Engine::LogLevel::Error), 0);
    EXPECT_EQ(Controllers(), 1);
  }
}

TEST_F(GameControllerTest, TheLoadingScreensBarFollowsTheGameScenesLoadAndNeverGoesBack) {
  Launch();
  Settle();
  GameController::LoadStage();
  std::vector<float> shown;
  bool watching = false;
  for (int i = 0; i < 600 && !Has("Game Marker"); ++i) {
    Step();
    auto* screen = world->FindObjectOfType<Brannoch::LoadingScreenBehavior>();
    if (screen != nullptr && !watching) {
      screen->GetGameObject().AddComponent<BarWatcher>()->shown = &shown;
      watching = true;
    }
  }
  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_FLOAT_EQ(shown.back(), 1.0f) << "full once the game scene may take over";
}

TEST_F(GameControllerTest, GoldOfTheRunIsBankedOnReturnToTheMenuAndGivenUpByAFreshRun) {
  struct Case {
    const char* name;
    bool returnToMenu;  // else start a run from the menu
    bool freshRun;      // the stage record's resetAbilities
    int32_t goldAfter;
    int32_t tempAfter;
  };
  // Gold 100 banked, 35 left in this run's record.
  const Case cases[] = {
      {"back to the menu", true, false, 135, 0},
      {"a fresh run", false, true, 100, 0},
      {"the interrupted run continued", false, false, 100, 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(100, 35, true);
    Launch();
    Settle();
    if (c.returnToMenu) {
      GameController::StageSave()->resetAbilities = false;
      GameController::LoadStage();
      Settle();
      ASSERT_TRUE(Has("Game Marker"));
      GameController::LoadMainMenu();
    } else {
      GameController::StageSave()->resetAbilities = c.freshRun;
      GameController::LoadStage();
      EXPECT_FALSE(Has("Game Marker"));
    }
    // Both at once, before any scene has changed, and saved at once.
    EXPECT_EQ(GameController::Gold()->Amount(), c.goldAfter);
    EXPECT_EQ(GameController::TempGold()->Amount(), c.tempAfter);
    EXPECT_EQ(RecordOnDisk("gold").value("amount", -1), c.goldAfter);
    EXPECT_EQ(RecordOnDisk("temp_gold").value("amount", -1), c.tempAfter);
    Settle();
    world.reset();
  }
}

TEST_F(GameControllerTest, AFinishedRunsGoldLeftInTheRunRecordIsBankedAtStart) {
  struct Case {
    const char* name;
    bool isPlaying;
    int32_t tempGold;
    int32_t goldAfter;
    int32_t tempAfter;
  };
  const Case cases[] = {
      {"closed on the result screen", false, 20, 25, 0},
      {"a run still in progress keeps it to be continued", true, 20, 5, 20},
      {"nothing left", false, 0, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(5, c.tempGold, c.isPlaying);
    Launch();
    EXPECT_EQ(GameController::Gold()->Amount(), c.goldAfter);
    EXPECT_EQ(GameController::TempGold()->Amount(), c.tempAfter);
    // Written at once: a second close right away loses nothing.
    EXPECT_EQ(RecordOnDisk("gold").value("amount", -1), c.goldAfter);
    EXPECT_EQ(RecordOnDisk("temp_gold").value("amount", -1), c.tempAfter);
    world.reset();
  }
}

TEST_F(GameControllerTest, ChangeMusicFadesToTheNamedMusicAndAnUnknownNameKeepsThePlayingOne) {
  Launch();
  Settle();
  StepSeconds(0.3f);
  Engine::AudioSource* menu = GameController::Music();
  ASSERT_NE(menu, nullptr);
  GameController::ChangeMusic("No Such Music");
  StepSeconds(0.7f);
  EXPECT_EQ(GameController::Music(), menu);

  GameController::ChangeMusic("Stage Music");
  StepSeconds(0.1f);
  EXPECT_EQ(GameController::Music(), menu) << "the old music fades out first";
  StepSeconds(0.6f);
  Engine::AudioSource* stage = GameController::Music();
  ASSERT_NE(stage, nullptr);
  EXPECT_TRUE(stage->IsPlaying());
  EXPECT_NEAR(stage->Volume(), 0.5f, 1e-4f) << "faded in to the stage music's own volume";
}

TEST_F(GameControllerTest, WithoutAControllerTheRecordsAreStillTheSaveManagersAndPlayWarnsOnce) {
  Engine::GameObject* object = Make("Save Manager");
  object->AddComponent<SaveManager>();
  Step();
  ASSERT_EQ(GameController::Instance(), nullptr);
  ASSERT_NE(GameController::Gold(), nullptr);
  EXPECT_EQ(GameController::Gold(), SaveManager::Instance()->GetSave<CurrencySave>("gold"));
  GameController::TempGold()->amount = 4;
  GameController::LoadMainMenu();  // a game scene played alone still banks its gold
  EXPECT_EQ(GameController::Gold()->Amount(), 4);
  EXPECT_FALSE(GameController::FirstTimeLoaded());
  GameController::LoadStage();
  EXPECT_EQ(logs.Count("game.no_controller"), 1);
}

}  // namespace
