// The shipped scenes played the way the game starts: the build list's first
// scene, the loading screen, hands over to the main menu's lobby; Play (past
// stage 0's intro) goes
// through the loading screen into the game scene and back, with nothing
// logged above info (but the built assets the test world lacks) and one set of persistent services throughout.
#include "engine/scene/SceneManager.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/UIFont.h"
#include "game/core/GameController.h"
#include "game/core/StageController.h"
#include "game/menus/NarrativeSceneController.h"
#include "game/meta/LobbyWindowBehavior.h"
#include "game/player/PlayerBehavior.h"
#include "game/save/CurrencySave.h"
#include "game/save/SaveManager.h"
#include "game/save/StageSave.h"
#include "tests/fixtures/FixedWidthFont.h"
#include "tests/fixtures/GameFlow.h"

namespace {

using Brannoch::GameController;
using Brannoch::StageController;
using Brannoch::UI::LobbyWindowBehavior;

class ShippedSceneFlowTest : public Testing::GameFlowTest {
 protected:
  ShippedSceneFlowTest() {
    Engine::UI::Fonts::SetResolver([this](std::string_view) -> Engine::UI::IFont* { return &font; });
  }
  ~ShippedSceneFlowTest() override {
    world.reset();
    Engine::UI::Fonts::SetResolver({});
  }
  Testing::FixedWidthFont font;
};

TEST_F(ShippedSceneFlowTest, StartsOnTheLoadingScreenReachesTheLobbyAndPlaysAStageAndBack) {
  game->RenewWorld();
  world->SetContentRoot(BRANNOCH_CONTENT_DIR);
  ASSERT_TRUE(world->Scenes().LoadBuildList("scenes/build.json"));
  ASSERT_EQ(world->Scenes().BuildList().front().name, "Loading Screen");
  world->Scenes().LoadScene("Loading Screen");
  Step(2);
  Settle();
  ASSERT_NE(world->Scenes().GetSceneByName("Main Menu"), nullptr);
  EXPECT_EQ(world->Scenes().GetSceneByName("Loading Screen"), nullptr);
  LobbyWindowBehavior* lobby = LobbyWindowBehavior::Instance();
  ASSERT_NE(lobby, nullptr);
  EXPECT_FALSE(lobby->IsContinuePopupShown());

  GameController::TempGold()->amount = 9;  // from an earlier run that was never continued
  lobby->Play();
  Settle();
  // Stage 0 opens with its intro over the menu; skipping it goes on to the stage.
  ASSERT_NE(world->Scenes().GetSceneByName("Narrative_Stage1"), nullptr);
  ASSERT_NE(Brannoch::NarrativeSceneController::Instance(), nullptr);
  Brannoch::NarrativeSceneController::Instance()->Skip();
  Settle();
  EXPECT_NE(world->Scenes().GetSceneByName("Game"), nullptr);
  EXPECT_EQ(world->Scenes().GetSceneByName("Narrative_Stage1"), nullptr) << "the stage replaced the intro";
  EXPECT_EQ(world->Scenes().GetSceneByName("Main Menu"), nullptr);
  EXPECT_EQ(GameController::TempGold()->Amount(), 0);
  EXPECT_TRUE(GameController::StageSave()->isPlaying);

  // The game scene holds a whole run: its controller found every manager and
  // the stage's timeline plays.
  StageController* run = StageController::Instance();
  ASSERT_NE(run, nullptr);
  EXPECT_NE(StageController::FieldManager(), nullptr);
  EXPECT_NE(StageController::CameraController(), nullptr);
  EXPECT_NE(StageController::Experience(), nullptr);
  EXPECT_NE(StageController::Pools(), nullptr);
  EXPECT_NE(Brannoch::PlayerBehavior::Player(), nullptr);
  ASSERT_NE(StageController::Director(), nullptr);
  Step(120);
  EXPECT_EQ(StageController::Director()->State(), Engine::PlayState::Playing);
  EXPECT_GT(StageController::Director()->Time(), 1.0);
  EXPECT_EQ(run->Outcome(), Brannoch::RunOutcome::Running);

  GameController::TempGold()->Deposit(12);
  const int32_t banked = GameController::Gold()->Amount();
  GameController::LoadMainMenu();
  Settle();
  EXPECT_NE(world->Scenes().GetSceneByName("Main Menu"), nullptr);
  EXPECT_EQ(GameController::Gold()->Amount(), banked + 12);
  EXPECT_EQ(Controllers(), 1);
  EXPECT_EQ(logs.Count("boot.monetization"), 1) << "the copies that come with the loading screen never start";
  EXPECT_EQ(CountBesidesMissingBuiltAssets(Engine::LogLevel::Warning), 0) << GameFlowTest::Problems();
  EXPECT_EQ(CountBesidesMissingBuiltAssets(Engine::LogLevel::Error), 0) << GameFlowTest::Problems();
}

}  // namespace
