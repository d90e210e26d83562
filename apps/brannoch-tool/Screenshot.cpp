#include "apps/brannoch-tool/Screenshot.h"

#include <cstdio>
#include <cstdlib>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/content/AssetStore.h"
#include "engine/ui/FontTable.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace Tool {

namespace {
bool ParseInt(const std::string& text, int lo, int hi, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}
}  // namespace

int Screenshot(const std::vector<std::string>& args) {
  if (args.size() < 2) return 2;
  const std::string scene = args[0];
  const std::string out = args[1];
  std::string content = BRANNOCH_CONTENT_DIR;
  int frames = 60, width = 1280, height = 720;
  for (size_t i = 2; i + 1 < args.size(); i += 2) {
    bool ok = true;
    if (args[i] == "--frames") {
      ok = ParseInt(args[i + 1], 1, 100000, frames);
    } else if (args[i] == "--width") {
      ok = ParseInt(args[i + 1], 16, 8192, width);
    } else if (args[i] == "--height") {
      ok = ParseInt(args[i + 1], 16, 8192, height);
    } else if (args[i] == "--content") {
      content = args[i + 1];
    } else {
      ok = false;
    }
    if (!ok) return 2;
  }
  if (args.size() % 2 != 0) return 2;
  Engine::Random::Seed(1);
  // The window and device are never torn down: the GL driver's allocations
  // then stay reachable at exit instead of reading as leaks in sanitised builds.
  static Engine::SdlPlatform* platform = nullptr;
  static Engine::GlRenderDevice* device = nullptr;
  platform = new Engine::SdlPlatform(Engine::SdlPlatformDef{"Brannoch screenshot", width, height, true});
  if (!platform->IsReady()) return 1;
  device = new Engine::GlRenderDevice();
  if (!device->IsReady()) return 1;
  Engine::SpriteLibrary::Instance().LoadAtlas(std::string(BRANNOCH_ASSET_DIR) + "/sprites.json");
  Engine::World world;
  world.SetContentRoot(content);
  Engine::AnimationSystem animation;
  Engine::RenderSystem renderer(*device, platform);
  if (auto* fonts = world.Assets().Load<Engine::UI::FontTable>("ui/fonts.json")) fonts->Apply();
  world.AddSystem(&animation);
  world.AddSystem(&renderer);
  int status = 0;
  if (!world.Scenes().LoadBuildList("scenes/build.json") || world.Scenes().LoadScene(scene)->Failed()) {
    status = 1;
  } else {
    // A virtual clock at 60 frames per second: the same picture every run.
    for (int i = 0; i < frames; ++i) {
      platform->PumpEvents();
      world.Frame(1.0f / 60.0f);
      if (i + 1 < frames) platform->Present();
    }
    status = Engine::WriteScreenshot(*device, out) ? 0 : 1;
    std::printf("screenshot: scene \"%s\", %d frames, %d draw calls, %zu quads -> %s\n", scene.c_str(), frames,
                renderer.Stats().drawCalls, renderer.Stats().quads, out.c_str());
  }
  world.RemoveSystem(&renderer);
  world.RemoveSystem(&animation);
  return status;
}

}  // namespace Tool
