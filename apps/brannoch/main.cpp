// Brannoch: the game on the desktop.
#include <cstdlib>
#include <string>

#include "apps/AppDataFolders.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/app/GameWorld.h"
#include "game/platform/PlatformMonetization.h"
#include "game/platform/PlatformRuntime.h"

int main(int /*argc*/, char** /*argv*/) {
  // Installed: content and assets from share/brannoch beside bin/; else the
  // source tree's content and the build tree's atlases it was built from.
  const Engine::DataFolders& folders = AppDataFolders();
  Engine::Log::Write(Engine::LogLevel::Info, "app.data_folders",
                     std::string(folders.installed ? "installed" : "build tree") + " content in " + folders.content);
  auto game = Brannoch::MakeGameWorld(Brannoch::DesktopGameDef(folders.content, folders.assets));
  if (!game->IsReady()) return EXIT_FAILURE;
  Engine::World& world = game->World();
  if (!world.Scenes().LoadBuildList("scenes/build.json") || world.Scenes().BuildList().empty()) {
    Engine::Log::Error("no scenes to start with; check content/scenes/build.json");
    return EXIT_FAILURE;
  }
  // The device's profile and its monetization service, worked out before the first scene.
  PlatformRuntime::Refresh();
  PlatformMonetization::Refresh();
  world.Scenes().LoadScene(world.Scenes().BuildList().front().name);

  Engine::Application app(game->Platform(), world);
  app.Run();
  return EXIT_SUCCESS;
}
