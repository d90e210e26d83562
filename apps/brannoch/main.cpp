// Brannoch: the game on the desktop.
#include <cstdlib>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/GameTypes.h"

namespace {

// Where content/ is: beside the executable's install, else the source tree it was built from.
std::string ContentRoot() { return BRANNOCH_CONTENT_DIR; }

// Where the built atlases are: beside the executable's install, else the build tree.
std::string AssetRoot() { return BRANNOCH_ASSET_DIR; }

}  // namespace

int main(int /*argc*/, char** /*argv*/) {
  Engine::Random::SeedFromClock();
  Engine::RegisterEngineTypes();
  Brannoch::RegisterTypes();

  Engine::SdlPlatform platform;
  if (!platform.IsReady()) return EXIT_FAILURE;

  Engine::World world;
  world.SetContentRoot(ContentRoot());
  Engine::GlRenderDevice device;
  if (!device.IsReady()) return EXIT_FAILURE;
  Engine::SpriteLibrary::Instance().LoadAtlas(AssetRoot() + "/sprites.json");
  Engine::RenderSystem renderer(device, &platform);
  world.AddSystem(&renderer);
  if (!world.Scenes().LoadBuildList("scenes/build.json") || world.Scenes().BuildList().empty()) {
    Engine::Log::Error("no scenes to start with; check content/scenes/build.json");
    return EXIT_FAILURE;
  }
  world.Scenes().LoadScene(world.Scenes().BuildList().front().name);

  Engine::Application app(platform, world);
  app.Run();
  world.RemoveSystem(&renderer);
  return EXIT_SUCCESS;
}
