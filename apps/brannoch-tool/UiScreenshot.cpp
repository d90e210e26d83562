// Draws one UI template (a window) on a hidden window of a given size and
// writes what the GPU drew to a PNG, so a person can judge a layout at phone,
// laptop and monitor sizes without playing to it.
#include "apps/brannoch-tool/UiScreenshot.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "engine/content/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontTable.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIScreen.h"

namespace {

int ShotUsage() {
  std::fprintf(stderr,
               "usage: brannoch-tool ui screenshot TEMPLATE WIDTHxHEIGHT OUT.png\n"
               "         [--safe X,Y,W,H]   safe area in pixels from the bottom-left (a phone's notch)\n"
               "         [--gamepad N]      act as a gamepad user and move the focus down N times\n"
               "         [--content DIR]\n");
  return 2;
}

bool ParseSize(const std::string& s, int& w, int& h) {
  return std::sscanf(s.c_str(), "%dx%d", &w, &h) == 2 && w >= 16 && h >= 16 && w <= 8192 && h <= 8192;
}

}  // namespace

int UiScreenshot(const std::vector<std::string>& args) {
  if (args.size() < 3) return ShotUsage();
  const std::string templatePath = args[0];
  int width = 0, height = 0;
  if (!ParseSize(args[1], width, height)) return ShotUsage();
  const std::string out = args[2];
  std::string content = BRANNOCH_CONTENT_DIR;
  Engine::Rect safe;
  int gamepadMoves = -1;
  for (size_t i = 3; i + 1 < args.size(); i += 2) {
    if (args[i] == "--safe") {
      if (std::sscanf(args[i + 1].c_str(), "%f,%f,%f,%f", &safe.x, &safe.y, &safe.width, &safe.height) != 4) {
        return ShotUsage();
      }
    } else if (args[i] == "--gamepad") {
      char* end = nullptr;
      gamepadMoves = static_cast<int>(std::strtol(args[i + 1].c_str(), &end, 10));
      if (end == args[i + 1].c_str() || gamepadMoves < 0 || gamepadMoves > 1000) return ShotUsage();
    } else if (args[i] == "--content") {
      content = args[i + 1];
    } else {
      return ShotUsage();
    }
  }
  // No display is needed: SDL draws into an offscreen GL context unless told otherwise.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // The window and the device live until the process ends: tearing the GL
  // driver down leaves its own allocations unreachable, which the leak checker
  // of debug builds would report as ours.
  static Engine::SdlPlatform* keptPlatform =
      new Engine::SdlPlatform(Engine::SdlPlatformDef{"Brannoch screenshot", width, height, true});
  Engine::SdlPlatform& platform = *keptPlatform;
  if (!platform.IsReady()) return 1;
  static Engine::GlRenderDevice* keptDevice = new Engine::GlRenderDevice();
  Engine::GlRenderDevice& device = *keptDevice;
  if (!device.IsReady()) return 1;
  // Windows and widgets draw atlas sprites too, not only plain colours.
  Engine::SpriteLibrary::Instance().LoadAtlas(std::string(BRANNOCH_ASSET_DIR) + "/sprites.json");
  Engine::World world;
  world.SetContentRoot(content);
  if (auto* fonts = world.Assets().Load<Engine::UI::FontTable>("ui/fonts.json")) fonts->Apply();
  Engine::RenderSystem renderer(device, &platform);
  world.AddSystem(&renderer);
  const Engine::ScreenSize drawable = platform.DrawableSize();
  Engine::UI::Screen::Set({static_cast<float>(drawable.width), static_cast<float>(drawable.height)}, safe);

  Engine::UI::ScriptedUIInput input;
  input.Mouse({-100, -100}, false);  // a pointer off the screen: nothing hovered
  if (gamepadMoves >= 0) input.device = Engine::UI::InputDevice::Gamepad;
  Engine::UI::EventSystem::SetDefaultInput(&input);

  Engine::GameObject* original = world.Assets().LoadTemplate(templatePath);
  if (original == nullptr) {
    std::fprintf(stderr, "ui screenshot: template %s could not be loaded\n", templatePath.c_str());
    Engine::UI::EventSystem::SetDefaultInput(nullptr);
    return 1;
  }
  world.Instantiate(*original);
  for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60.0f);
  for (int i = 0; i < gamepadMoves; ++i) {
    input.navigate = {0, -1};
    world.Frame(1.0f / 60.0f);
    input.navigate = {};
    world.Frame(1.0f / 60.0f);
  }
  for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60.0f);  // let fades and springs settle
  const bool written = Engine::WriteScreenshot(device, out);
  Engine::UI::EventSystem::SetDefaultInput(nullptr);
  world.RemoveSystem(&renderer);
  if (!written) return 1;
  size_t quads = 0;
  for (const Engine::UI::CanvasDraw* draw : Engine::UI::UISystem::Instance().SortedCanvases()) quads += draw->mesh.QuadCount();
  std::printf("ui screenshot: %s at %dx%d (%zu UI quads) -> %s\n", templatePath.c_str(), drawable.width, drawable.height,
              quads, out.c_str());
  return 0;
}
