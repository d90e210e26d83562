// The run inside the game's scene flow: a stage the run cannot play goes
// back to the lobby once the scene change that brought it in is over.
#include "engine/scene/SceneManager.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/UIFont.h"
#include "game/core/CameraManager.h"
#include "game/core/GameController.h"
#include "game/core/StageController.h"
#include "game/field/StageFieldManager.h"
#include "game/meta/LobbyWindowBehavior.h"
#include "game/player/ExperienceManager.h"
#include "game/player/PlayerBehavior.h"
#include "tests/fixtures/FixedWidthFont.h"
#include "tests/fixtures/GameFlow.h"

namespace {

using Brannoch::GameController;
using Brannoch::RunOutcome;
using Brannoch::StageController;
using Brannoch::UI::LobbyWindowBehavior;

class StageSceneFlowTest : public Testing::GameFlowTest {
 protected:
  // The resolver is shared by the whole program and gives this one font for every name; the lambda
  // holds this, so it must not outlive the fixture.
  StageSceneFlowTest() {
    Engine::UI::Fonts::SetResolver([this](std::string_view) -> Engine::UI::IFont* { return &font; });
  }
  // The world goes first, while the font and resolver still exist. Left to the base class, it
  // would outlive font, which is a member of this class.
  ~StageSceneFlowTest() override {
    world.reset();
    Engine::UI::Fonts::SetResolver({});
  }
  // From the first scene to the lobby, and Play.
  void PlayFromTheLobby() {
    // Loads only the first scene of the build list; the steps after it let the flow reach the
    // lobby by itself.
    world->Scenes().LoadScene(world->Scenes().BuildList().front().name);
    Step(2);
    Settle();
    LobbyWindowBehavior* lobby = LobbyWindowBehavior::Instance();
    ASSERT_NE(lobby, nullptr);
    lobby->Play();
    Settle();
  }
  Testing::FixedWidthFont font;
};

TEST_F(StageSceneFlowTest, AStageWithoutATimelineGoesBackToTheLobbyOnceTheSceneChangeIsOver) {
  // Comes before the build list and the listener, which are both set on the renewed world.
  game->RenewWorld();
  world->Scenes().SetBuildList({{"Loading Screen", "scenes/flow/loading.json"},
                                {"Main Menu", "scenes/flow/menu.json"},
                                {"Game", "scenes/stage/no_timeline_game.json"}});
  // Added before the first load, so the record starts with the opening scene.
  world->Scenes().sceneLoaded.Add(
      [this](Engine::Scene& scene, Engine::LoadSceneMode) { events.push_back("+" + scene.Name()); });
  PlayFromTheLobby();
  Settle();
  EXPECT_EQ(logs.Count("stage.no_timeline"), 1);
  EXPECT_NE(world->Scenes().GetSceneByName("Main Menu"), nullptr);
  EXPECT_EQ(world->Scenes().GetSceneByName("Game"), nullptr);
  // Three trips, each through the loading screen: to the lobby, into the game, and back. "+Game"
  // stands before the last pair because the stage finishes loading before the return begins.
  const std::vector<std::string> expected{"+Loading Screen", "+Main Menu",      "+Loading Screen",
                                          "+Game",           "+Loading Screen", "+Main Menu"};
  EXPECT_EQ(events, expected);
}

}  // namespace
