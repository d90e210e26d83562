// Brannoch: the game on the desktop.
#include <cstdlib>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/InputSystem.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/timeline/TimelineSystem.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/content/AssetStore.h"
#include "engine/ui/FontTable.h"
#include "engine/ui/DeviceUIInput.h"
#include "game/GameTypes.h"
#include "game/services/localization/LocalizationManager.h"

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

  // Sound from the built assets; a machine without an output device plays silently.
  Engine::AudioEngine::AddSearchRoot(AssetRoot());
  Engine::AudioEngine::AddSearchRoot(ContentRoot());
  Engine::AudioEngine::Install(Engine::AudioBackend::Auto);

  // The chosen language lives in the preference store of the data folder.
  StorePreferences preferences(Engine::PreferenceStore::Default());
  LocalizationManager::preferencesSource = [&preferences]() -> IPreferences* { return &preferences; };

  Engine::World world;
  world.SetContentRoot(ContentRoot());
  Engine::GlRenderDevice device;
  if (!device.IsReady()) return EXIT_FAILURE;
  Engine::SpriteLibrary::Instance().LoadAtlas(AssetRoot() + "/sprites.json");
  Engine::AnimationSystem animation;
  Engine::RenderSystem renderer(device, &platform);
  if (auto* fonts = world.Assets().Load<Engine::UI::FontTable>("ui/fonts.json")) fonts->Apply();
  world.AddSystem(&animation);
  world.AddSystem(&renderer);
  world.AddOwnedSystem(std::make_unique<Engine::PhysicsSystem>(world));
  Engine::InputSystem input;
  input.EnableGamepads();
  const Engine::EventHandle inputHandle = platform.onEvent.Add([&input](const SDL_Event& event) { input.HandleEvent(event); });
  world.AddSystem(&input);
  Engine::UI::DeviceUIInput uiInput(input);
  Engine::UI::EventSystem::SetDefaultInput(&uiInput);
  world.AddOwnedSystem(std::make_unique<Engine::TimelineSystem>(world));
  if (!world.Scenes().LoadBuildList("scenes/build.json") || world.Scenes().BuildList().empty()) {
    Engine::Log::Error("no scenes to start with; check content/scenes/build.json");
    return EXIT_FAILURE;
  }
  world.Scenes().LoadScene(world.Scenes().BuildList().front().name);

  Engine::Application app(platform, world);
  app.Run();
  platform.onEvent.Remove(inputHandle);
  world.RemoveSystem(&input);
  world.RemoveSystem(&renderer);
  world.RemoveSystem(&animation);
  Engine::UI::EventSystem::SetDefaultInput(nullptr);
  Engine::AudioEngine::Shutdown();
  LocalizationManager::preferencesSource = nullptr;
  return EXIT_SUCCESS;
}
