// Brannoch: the game on the desktop.
#include <cstdlib>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsSystem.h"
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
#include "engine/ui/SdlUIInput.h"
#include "engine/ui/UIRenderer.h"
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
  Engine::AnimationSystem animation;
  Engine::RenderSystem renderer(device, &platform);
  if (auto* fonts = world.Assets().Load<Engine::UI::FontTable>("ui/fonts.json")) fonts->Apply();
  Engine::UI::UIRenderer ui(renderer, &platform);
  Engine::UI::SdlUIInput uiInput(platform.onEvent);
  Engine::UI::EventSystem::SetDefaultInput(&uiInput);
  world.AddSystem(&animation);
  world.AddSystem(&ui);  // before the renderer: the UI's quads go into its screen batch
  world.AddSystem(&renderer);
  world.AddOwnedSystem(std::make_unique<Engine::PhysicsSystem>(world));
  if (!world.Scenes().LoadBuildList("scenes/build.json") || world.Scenes().BuildList().empty()) {
    Engine::Log::Error("no scenes to start with; check content/scenes/build.json");
    return EXIT_FAILURE;
  }
  world.Scenes().LoadScene(world.Scenes().BuildList().front().name);

  Engine::Application app(platform, world);
  app.Run();
  world.RemoveSystem(&renderer);
  world.RemoveSystem(&ui);
  world.RemoveSystem(&animation);
  Engine::UI::EventSystem::SetDefaultInput(nullptr);
  return EXIT_SUCCESS;
}
