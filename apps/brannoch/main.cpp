// Brannoch: the game on the desktop.
#include <GLES3/gl3.h>

#include <cstdlib>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/timeline/TimelineSystem.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/GameTypes.h"

namespace {

// Where content/ is: beside the executable's install, else the source tree it was built from.
std::string ContentRoot() { return BRANNOCH_CONTENT_DIR; }

// Until a renderer is registered, the window at least shows the game's night colour.
class ClearScreen final : public Engine::FrameSystem {
 public:
  void OnRender() override {
    glClearColor(0.08f, 0.09f, 0.13f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
};

}  // namespace

int main(int /*argc*/, char** /*argv*/) {
  Engine::Random::SeedFromClock();
  Engine::RegisterEngineTypes();
  Brannoch::RegisterTypes();

  Engine::SdlPlatform platform;
  if (!platform.IsReady()) return EXIT_FAILURE;

  Engine::World world;
  world.SetContentRoot(ContentRoot());
  world.AddOwnedSystem(std::make_unique<Engine::PhysicsSystem>(world));
  world.AddOwnedSystem(std::make_unique<Engine::TimelineSystem>(world));
  ClearScreen clear;
  world.AddSystem(&clear);
  if (!world.Scenes().LoadBuildList("scenes/build.json") || world.Scenes().BuildList().empty()) {
    Engine::Log::Error("no scenes to start with; check content/scenes/build.json");
    return EXIT_FAILURE;
  }
  world.Scenes().LoadScene(world.Scenes().BuildList().front().name);

  Engine::Application app(platform, world);
  app.Run();
  world.RemoveSystem(&clear);
  return EXIT_SUCCESS;
}
