// Brannoch: the game on the desktop.
#include <GLES3/gl3.h>

#include <cstdlib>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/InputSystem.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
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

  // Sound from the built assets; a machine without an output device plays silently.
  Engine::AudioEngine::AddSearchRoot(BRANNOCH_ASSET_OUTPUT_DIR);
  Engine::AudioEngine::AddSearchRoot(ContentRoot());
  Engine::AudioEngine::Install(Engine::AudioBackend::Auto);

  Engine::World world;
  world.SetContentRoot(ContentRoot());
  ClearScreen clear;
  world.AddSystem(&clear);
  Engine::InputSystem input;
  input.EnableGamepads();
  const Engine::EventHandle inputHandle = platform.onEvent.Add([&input](const SDL_Event& event) { input.HandleEvent(event); });
  world.AddSystem(&input);
  if (!world.Scenes().LoadBuildList("scenes/build.json") || world.Scenes().BuildList().empty()) {
    Engine::Log::Error("no scenes to start with; check content/scenes/build.json");
    return EXIT_FAILURE;
  }
  world.Scenes().LoadScene(world.Scenes().BuildList().front().name);

  Engine::Application app(platform, world);
  app.Run();
  platform.onEvent.Remove(inputHandle);
  world.RemoveSystem(&input);
  world.RemoveSystem(&clear);
  Engine::AudioEngine::Shutdown();
  return EXIT_SUCCESS;
}
