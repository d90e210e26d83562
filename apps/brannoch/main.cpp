// Brannoch: the game on the desktop.
#include <cstdlib>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/app/GameWorld.h"

int main(int /*argc*/, char** /*argv*/) {
  // Content from the source tree and atlases from the build tree it was built from.
  auto game = Brannoch::MakeGameWorld(Brannoch::DesktopGameDef(BRANNOCH_CONTENT_DIR, BRANNOCH_ASSET_DIR));
  if (!game->IsReady()) return EXIT_FAILURE;
  Engine::World& world = game->World();
  if (!world.Scenes().LoadBuildList("scenes/build.json") || world.Scenes().BuildList().empty()) {
    Engine::Log::Error("no scenes to start with; check content/scenes/build.json");
    return EXIT_FAILURE;
  }
  world.Scenes().LoadScene(world.Scenes().BuildList().front().name);

  Engine::Application app(game->Platform(), world);
  app.Run();
  return EXIT_SUCCESS;
}
