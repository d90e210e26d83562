// Renders a scene of the build list on the GL renderer in a hidden window,
// built exactly as the game builds its world, and saves the last frame.
#include "apps/brannoch-tool/Screenshot.h"

#include <cstdio>

#include "apps/AppDataFolders.h"
#include "apps/brannoch-tool/ToolArguments.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/app/GameWorld.h"

namespace Tool {

// Arguments are all read and checked before the game world is made, so a bad one returns 2 without
// a window or GL context being created.
int Screenshot(const std::vector<std::string>& args) {
  if (args.size() < 2) return ArgumentError("screenshot", "needs a SCENE and an OUT.png");
  const std::string scene = args[0];
  const std::string out = args[1];
  Brannoch::GameWorldDef def{
      .platform = Brannoch::PlatformKind::Sdl,
      .renderer = Brannoch::RendererKind::Gl,
      .audio = Brannoch::AudioKind::Null,
      .window = {.title = "Brannoch screenshot", .width = 1280, .height = 720, .hidden = true},
      .contentRoot = AppDataFolders().content,
      .assetRoot = AppDataFolders().assets,
      .seed = 1,
  };
  int frames = 60;
  // Options start at index 2, after SCENE and OUT.png. They are applied in the order given, so a
  // repeated one overrides the earlier: "--width 640 --width 800" renders 800 wide.
  const OptionList options = ReadOptions(args, 2, {"--frames", "--width", "--height", "--content", "--data"});
  if (!options.error.empty()) return ArgumentError("screenshot", options.error);
  for (const auto& [name, value] : options.values) {
    if (name == "--content") {
      def.contentRoot = value;
    } else if (name == "--data") {
      def.dataFolder = value;
    } else {
      // ReadOptions has refused unknown names, so only the three numeric options get here. A new
      // option that takes text needs its own branch above, or its value would be parsed as a pixel
      // size.
      const bool isFrames = name == "--frames";
      const auto number = isFrames ? ParseInteger(value, 1, 100000) : ParseInteger(value, 16, 8192);
      if (!number) {
        return ArgumentError(
            "screenshot",
            BadValue(name, isFrames ? "a frame count from 1 to 100000" : "a whole number of pixels from 16 to 8192",
                     value));
      }
      const int n = static_cast<int>(*number);
      if (isFrames) frames = n;
      if (name == "--width") def.window.width = n;
      if (name == "--height") def.window.height = n;
    }
  }
  auto game = Brannoch::MakeGameWorld(def);
  if (!game->IsReady()) {
    std::fprintf(stderr, "screenshot: %s\n", game->Problem().c_str());
    return 1;
  }
  Engine::World& world = game->World();
  // The build list has to load first; when it fails, the || skips LoadScene and both failures end
  // in the same message.
  if (!world.Scenes().LoadBuildList("scenes/build.json") || world.Scenes().LoadScene(scene)->Failed()) {
    std::fprintf(stderr, "screenshot: scene \"%s\" could not be loaded (see the log above)\n", scene.c_str());
    return 1;
  }
  // A virtual clock at 60 frames per second: the same picture every run.
  for (int i = 0; i < frames; ++i) {
    game->Platform().PumpEvents();
    world.Frame(1.0f / 60.0f);
    // GL leaves the back buffer undefined after a swap, so the last frame is not presented and is
    // still there for WriteScreenshot. With 60 frames, Present runs 59 times.
    if (i + 1 < frames) game->Platform().Present();
  }
  std::string error;
  if (!Engine::WriteScreenshot(game->Device(), out, &error)) {
    std::fprintf(stderr, "screenshot: %s not written: %s\n", out.c_str(), error.c_str());
    return 1;
  }
  const Engine::RenderStats& stats = game->Renderer().Stats();
  std::printf("screenshot: scene \"%s\", %d frames, %d draw calls, %zu quads -> %s\n", scene.c_str(), frames,
              stats.drawCalls, stats.quads, out.c_str());
  return 0;
}

}  // namespace Tool
