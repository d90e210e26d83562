// The end of a run in the shipped game, reached the way a player reaches it
// (loading screen, lobby, Play): the hero's death brings the failed screen
// over a hidden game screen with the game stopped, a revive bought as an
// upgrade gets the hero up once, and Exit goes back to the menu; the
// timeline's end brings the complete screen, whose button banks the run's
// gold in the menu.
#include "engine/scene/SceneManager.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFont.h"
#include "game/core/GameController.h"
#include "game/core/StageController.h"
#include "game/meta/LobbyWindowBehavior.h"
#include "game/player/PlayerBehavior.h"
#include "game/save/CurrencySave.h"
#include "game/ui/gamescreen/GameScreenBehavior.h"
#include "game/ui/pause/PauseButtonBehavior.h"
#include "game/ui/results/StageCompleteScreen.h"
#include "game/ui/results/StageFailedScreen.h"
#include "tests/fixtures/FixedWidthFont.h"
#include "tests/fixtures/GameFlow.h"
#include "tests/fixtures/PlayerKit.h"

namespace {

using Brannoch::GameController;
using Brannoch::RunOutcome;
using Brannoch::StageController;

// Each test starts its own stage through PlayAStage and then reads the outcome, the game screen's
// canvas and the time scale together, since ending, reviving and pausing must keep these in step.
class RunResultsGameSceneTest : public Testing::GameFlowTest {
 protected:
  RunResultsGameSceneTest() {
    // The resolver ignores the requested name and returns this fixture's font. It captures this,
    // so it must be cleared before the fixture is gone.
    Engine::UI::Fonts::SetResolver([this](std::string_view) -> Engine::UI::IFont* { return &font; });
  }
  // Derived members are destroyed before those of the base, so font and upgrades would go before
  // the inherited world. Resetting the world here ends it while both still exist, and the resolver
  // is cleared last because the world's teardown comes first.
  ~RunResultsGameSceneTest() override {
    world.reset();
    Engine::UI::Fonts::SetResolver({});
  }
  void PlayAStage(bool reviveBought) {
    // The world is replaced first, so the content root and the build list are set on the world
    // that the stage will run in.
    game->RenewWorld();
    world->SetContentRoot(BRANNOCH_CONTENT_DIR);
    ASSERT_TRUE(world->Scenes().LoadBuildList("scenes/build.json"));
    world->Scenes().LoadScene("Loading Screen");
    Step(2);
    Settle();
    Brannoch::UI::LobbyWindowBehavior* lobby = Brannoch::UI::LobbyWindowBehavior::Instance();
    ASSERT_NE(lobby, nullptr);
    lobby->Play();
    Settle();
    PassStageIntro();
    ASSERT_NE(StageController::Instance(), nullptr);
    if (reviveBought) {
      // Registered last, over the upgrades service: the revive counts as bought.
      upgrades.bought[Brannoch::UpgradeType::Revive] = 1.0f;
      world->Services().Register<Brannoch::IUpgradeValues>(upgrades);
    }
    Step(30);
  }
  // The loop stops at the first frame whose outcome is no longer Running, and gives up after 120
  // frames without failing. Callers therefore check the outcome or the screen themselves.
  void Die() {
    Brannoch::PlayerBehavior::Player()->TakeDamage(1e9f);
    for (int i = 0; i < 120 && StageController::Instance()->Outcome() == RunOutcome::Running; ++i) Step();
    StepSeconds(0.5f);  // the screen's fade
  }
  // Looks at the canvas's enabled flag, not at whether its object is active.
  bool GameScreenShown() const { return StageController::Instance()->gameScreenCanvas->IsEnabled(); }
  float TimeScale() const { return world->GetTime().timeScale; }
  bool InMenu() const { return world->Scenes().GetSceneByName("Main Menu") != nullptr; }

  Testing::FixedWidthFont font;
  Testing::UpgradesStandIn upgrades;
};

TEST_F(RunResultsGameSceneTest, DeathShowsTheFailedScreenAReviveGetsTheHeroUpOnceAndExitLeaves) {
  PlayAStage(true);
  StageController* run = StageController::Instance();
  ASSERT_NE(run->stageFailedScreen.Get(), nullptr);
  Brannoch::UI::StageFailedScreen* failed = run->stageFailedScreen.Get();
  EXPECT_FALSE(failed->IsShown());
  EXPECT_TRUE(GameScreenShown());

  Die();
  ASSERT_EQ(run->Outcome(), RunOutcome::Failed);
  EXPECT_TRUE(failed->IsShown());
  EXPECT_FALSE(GameScreenShown());
  EXPECT_EQ(TimeScale(), 0.0f);
  ASSERT_EQ(failed->Offered(), Brannoch::UI::ReviveKind::Upgrade);
  failed->reviveButton->Press();
  // The second press lands before any frame has run, while the screen is still closing. It must
  // neither undo the revive nor leave another one for the next death.
  failed->reviveButton->Press();
  StepSeconds(0.5f);
  EXPECT_EQ(run->Outcome(), RunOutcome::Running);
  EXPECT_TRUE(GameScreenShown());
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_FALSE(failed->IsShown());

  StepSeconds(4.0f);  // past the revived hero's grace
  Die();
  ASSERT_EQ(run->Outcome(), RunOutcome::Failed);
  EXPECT_EQ(failed->Offered(), Brannoch::UI::ReviveKind::None) << "no ads on the desktop";
  failed->exitButton->Press();
  // From here the checks go through the world and GameController, not run or failed, which belong
  // to the scene being left.
  Settle();
  EXPECT_TRUE(InMenu());
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_FALSE(GameController::StageSave()->isPlaying) << "a failed run is not offered to continue";
}

TEST_F(RunResultsGameSceneTest, TheTimelinesEndShowsTheCompleteScreenWhoseButtonBanksTheGold) {
  PlayAStage(false);
  StageController* run = StageController::Instance();
  Brannoch::UI::StageCompleteScreen* complete = run->stageCompletedScreen.Get();
  ASSERT_NE(complete, nullptr);
  GameController::TempGold()->Deposit(25);
  // Read after the deposit and before the button, so the final check also shows that run gold
  // stays apart until then. With 100 banked, the menu must show exactly 125.
  const int32_t banked = GameController::Gold()->Amount();
  Engine::PlayableDirector* director = StageController::Director();
  // Leaves a millisecond of timeline, so an ordinary frame carries it over the end. The loop
  // allows ten frames for the outcome to change.
  director->SetTime(director->Duration() - 0.001);
  for (int i = 0; i < 10 && run->Outcome() == RunOutcome::Running; ++i) Step();
  ASSERT_EQ(run->Outcome(), RunOutcome::Completed);
  StepSeconds(0.5f);
  EXPECT_TRUE(complete->IsShown());
  EXPECT_FALSE(GameScreenShown());
  EXPECT_EQ(TimeScale(), 0.0f);
  complete->button->Press();
  Settle();
  EXPECT_TRUE(InMenu());
  EXPECT_EQ(GameController::Gold()->Amount(), banked + 25);
  EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(RunResultsGameSceneTest, ARevivePassedFromElsewhereTakesTheFailedScreenAway) {
  PlayAStage(false);
  StageController* run = StageController::Instance();
  Brannoch::UI::StageFailedScreen* failed = run->stageFailedScreen.Get();
  ASSERT_NE(failed, nullptr);
  Die();
  ASSERT_TRUE(failed->IsShown());
  // The screen has to follow the run's state, as no press tells it to close.
  StageController::ResurrectPlayer();  // not through the screen's button
  StepSeconds(0.5f);
  EXPECT_EQ(run->Outcome(), RunOutcome::Running);
  EXPECT_FALSE(failed->IsShown()) << "no failed screen over a run that goes on";
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_TRUE(GameScreenShown());
}

TEST_F(RunResultsGameSceneTest, TheGameScreensPauseButtonStopsTheGameAndShowsTheHeldAbilities) {
  PlayAStage(false);
  Brannoch::UI::GameScreenBehavior* screen = Brannoch::UI::GameScreenBehavior::Instance();
  ASSERT_NE(screen, nullptr);
  Engine::UI::Button* pause = screen->pauseButton.Get();
  ASSERT_NE(pause, nullptr) << "the game screen presses the pause button on the Settings key";
  pause->Press();
  StepSeconds(0.5f);
  // The window is reached through the component on the button's own object, the same one the press
  // acts on.
  auto* host = pause->GetGameObject().GetComponent<Brannoch::UI::PauseButtonBehavior>();
  ASSERT_NE(host, nullptr);
  Brannoch::UI::PauseWindowBehavior* window = host->pauseWindow.Get();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsOpen());
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_FALSE(screen->IsListeningToSettingsInput()) << "Settings does not press pause again while it is open";
  ASSERT_EQ(window->pauseAbilitiesLists.size(), 2u);
  for (const auto& list : window->pauseAbilitiesLists) {
    ASSERT_NE(list.Get(), nullptr);
    EXPECT_TRUE(list->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(list->Indicators().empty()) << "a slot per place the run allows";
  }
  // Continue must reverse all three effects of the pause: the open window, the zero time scale and
  // the muted Settings input.
  window->continueButton->Press();
  StepSeconds(0.5f);
  EXPECT_FALSE(window->IsOpen());
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_TRUE(screen->IsListeningToSettingsInput());
}

}  // namespace
