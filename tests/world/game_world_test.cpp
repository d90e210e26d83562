// The world builder: the desktop game and the headless run put together the
// same world, so that what a headless run shows is what the game does.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/UIInput.h"
#include "game/app/GameWorld.h"
#include "tests/fixtures/TempFolder.h"

namespace {

class GameWorldTest : public ::testing::Test {
 protected:
  GameWorldTest() { Engine::Log::SetStderrEnabled(false); }
  ~GameWorldTest() override {
    Engine::Storage::SetPersistentDataPath("");
    Engine::PreferenceStore::ResetDefault();
    Engine::Log::SetStderrEnabled(true);
  }
  Brannoch::GameWorldDef Desktop() {
    Brannoch::GameWorldDef def = Brannoch::DesktopGameDef(BRANNOCH_CONTENT_DIR, BRANNOCH_ASSET_OUTPUT_DIR);
    def.window = {.title = "game world test", .width = 320, .height = 180, .hidden = true};
    def.dataFolder = data.Path();  // never the developer's own settings
    return def;
  }
  Brannoch::GameWorldDef Headless() {
    Brannoch::GameWorldDef def = Brannoch::HeadlessGameDef(BRANNOCH_CONTENT_DIR, BRANNOCH_ASSET_OUTPUT_DIR);
    def.dataFolder = data.Path();
    return def;
  }
  Testing::TempFolder data;
  Engine::LogCapture logs;
};

TEST_F(GameWorldTest, TheGameAndTheHeadlessRunBuildTheSameSystemsInTheSameOrder) {
  std::vector<std::string> gameSteps, gameSystems;
  {
    auto game = Brannoch::MakeGameWorld(Desktop());
    if (!game->IsReady()) GTEST_SKIP() << "no GL context on this machine: " << game->Problem();
    ASSERT_NE(game->Sdl(), nullptr);
    gameSteps = game->Steps();
    gameSystems = game->SystemNames();
  }
  auto headless = Brannoch::MakeGameWorld(Headless());
  ASSERT_TRUE(headless->IsReady()) << headless->Problem();
  EXPECT_EQ(headless->Sdl(), nullptr);
  EXPECT_EQ(headless->Steps(), gameSteps);
  EXPECT_EQ(headless->SystemNames(), gameSystems);
  // What the headless run once left out.
  for (const char* system : {"input", "animation", "render", "physics", "timeline"}) {
    SCOPED_TRACE(system);
    EXPECT_NE(std::find(gameSystems.begin(), gameSystems.end(), system), gameSystems.end());
  }
  EXPECT_EQ(Engine::InputSystem::Current(), &headless->Input());
}

TEST_F(GameWorldTest, ARenewedWorldHasTheSameSystemsAndTheOldOneIsGone) {
  auto game = Brannoch::MakeGameWorld(Headless());
  ASSERT_TRUE(game->IsReady());
  const std::vector<std::string> steps = game->Steps();
  const std::vector<std::string> systems = game->SystemNames();
  game->World().CreateGameObject("left behind");
  game->RenewWorld();
  EXPECT_EQ(game->Steps(), steps);
  EXPECT_EQ(game->SystemNames(), systems);
  EXPECT_EQ(game->World().ActiveScene()->RootCount(), 0);
  game->World().Frame(1.0f / 60.0f);
  EXPECT_EQ(game->World().GetTime().frameCount, 1u);
}

// The menus hear the player only through the UI input the world builder
// offers each world it builds; it was once offered before any world existed
// and every menu of the game ignored clicks and keys.
TEST_F(GameWorldTest, EveryBuiltWorldOffersItsEventSystemsTheDevices) {
  auto game = Brannoch::MakeGameWorld(Headless());
  ASSERT_TRUE(game->IsReady());
  EXPECT_NE(game->World().Services().Get<Engine::UI::IUIInput>(), nullptr);
  game->RenewWorld();
  EXPECT_NE(game->World().Services().Get<Engine::UI::IUIInput>(), nullptr) << "a renewed world hears the devices too";
  {
    auto second = Brannoch::MakeGameWorld(Headless());
    ASSERT_TRUE(second->IsReady());
    EXPECT_NE(second->World().Services().Get<Engine::UI::IUIInput>(),
              game->World().Services().Get<Engine::UI::IUIInput>());
  }
  EXPECT_NE(game->World().Services().Get<Engine::UI::IUIInput>(), nullptr)
      << "another game world ending leaves this one its input";
}

TEST_F(GameWorldTest, AGlRendererWithoutAWindowIsRefusedWithAReason) {
  Brannoch::GameWorldDef def = Headless();
  def.renderer = Brannoch::RendererKind::Gl;
  auto game = Brannoch::MakeGameWorld(def);
  EXPECT_FALSE(game->IsReady());
  EXPECT_NE(game->Problem().find("SDL platform"), std::string::npos) << game->Problem();
  EXPECT_EQ(logs.CountLevel(Engine::LogLevel::Error), 1);
}

}  // namespace
