// Draws one UI template (a window) on a hidden window of a given size and
// writes what the GPU drew to a PNG, so a person can judge a layout at phone,
// laptop and monitor sizes without playing to it.
#include "apps/brannoch-tool/UiScreenshot.h"

#include <SDL.h>

#include <cstdio>

#include "apps/AppDataFolders.h"
#include "apps/brannoch-tool/ToolArguments.h"
#include "engine/content/AssetStore.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UISystem.h"
#include "game/app/GameWorld.h"

namespace {

constexpr const char* COMMAND = "ui screenshot";

// Counts the quads in the meshes of the UI's sorted canvases, which tells an empty picture from a
// drawn one.
size_t UiQuads() {
  size_t quads = 0;
  for (const Engine::UI::CanvasDraw* draw : Engine::UI::UISystem::Instance().SortedCanvases()) {
    quads += draw->mesh.QuadCount();
  }
  return quads;
}

// The scripted input stays the UI's input only while the picture is taken.
class ScriptedInputScope {
 public:
  // The event system is given a pointer to the caller's input, so that input must outlive this
  // scope. Copying is deleted because a copy's destructor would reset the default input early.
  explicit ScriptedInputScope(Engine::UI::ScriptedUIInput& input) { Engine::UI::EventSystem::SetDefaultInput(&input); }
  ~ScriptedInputScope() { Engine::UI::EventSystem::SetDefaultInput(nullptr); }
  ScriptedInputScope(const ScriptedInputScope&) = delete;
  ScriptedInputScope& operator=(const ScriptedInputScope&) = delete;
};

}  // namespace

// Returns 2 for a bad argument, 1 when the world, template or picture fails, and 0 once the PNG is
// written. As all arguments are checked first, a typo costs no GL start-up.
int UiScreenshot(const std::vector<std::string>& args) {
  if (args.size() < 3) return Tool::ArgumentError(COMMAND, "needs a TEMPLATE, a WIDTHxHEIGHT and an OUT.png");
  const std::string templatePath = args[0];
  const auto size = Tool::ParseSize(args[1], 16, 8192);
  if (!size) return Tool::ArgumentError(COMMAND, Tool::BadValue("size", "WIDTHxHEIGHT, each from 16 to 8192", args[1]));
  const std::string out = args[2];
  Brannoch::GameWorldDef def{
      .platform = Brannoch::PlatformKind::Sdl,
      .renderer = Brannoch::RendererKind::Gl,
      .audio = Brannoch::AudioKind::Null,
      .window = {.title = "Brannoch screenshot", .width = size->width, .height = size->height, .hidden = true},
      .contentRoot = AppDataFolders().content,
      .assetRoot = AppDataFolders().assets,
      .seed = 1,
  };
  Engine::Rect safe;
  // -1 means --gamepad was not given. 0 is a real value: it selects the gamepad as input device
  // but makes no moves.
  int gamepadMoves = -1;
  const Tool::OptionList options = Tool::ReadOptions(args, 3, {"--safe", "--gamepad", "--content", "--data"});
  if (!options.error.empty()) return Tool::ArgumentError(COMMAND, options.error);
  for (const auto& [name, value] : options.values) {
    if (name == "--safe") {
      const auto rect = Tool::ParseNumberList(value, 4);
      // ParseNumberList has already insisted on four numbers, so indexes 2 and 3 exist once rect
      // is set. X and Y may be negative.
      if (!rect || (*rect)[2] < 0.0f || (*rect)[3] < 0.0f) {
        return Tool::ArgumentError(COMMAND, Tool::BadValue(name, "X,Y,W,H in pixels (W and H not negative)", value));
      }
      safe = {(*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]};
    } else if (name == "--gamepad") {
      const auto moves = Tool::ParseInteger(value, 0, 1000);
      if (!moves) return Tool::ArgumentError(COMMAND, Tool::BadValue(name, "a number of moves from 0 to 1000", value));
      gamepadMoves = static_cast<int>(*moves);
    } else if (name == "--content") {
      def.contentRoot = value;
    } else if (name == "--data") {
      def.dataFolder = value;
    }
  }
  // No display is needed: SDL draws into an offscreen GL context unless told otherwise.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  auto game = Brannoch::MakeGameWorld(def);
  if (!game->IsReady()) {
    std::fprintf(stderr, "ui screenshot: %s\n", game->Problem().c_str());
    return 1;
  }
  Engine::World& world = game->World();
  // The layout uses the size the platform reports, not the one asked for, as the two can differ on
  // a scaled display. It is set before the template is instantiated, so the first frame already
  // has it.
  const Engine::ScreenSize drawable = game->Platform().DrawableSize();
  Engine::UI::Screen::Set({static_cast<float>(drawable.width), static_cast<float>(drawable.height)}, safe);

  Engine::UI::ScriptedUIInput input;
  input.Mouse({-100, -100}, false);  // a pointer off the screen: nothing hovered
  if (gamepadMoves >= 0) input.device = Engine::UI::InputDevice::Gamepad;
  // Declared after input and game, so it is destroyed before them: the event system lets go of the
  // scripted input while that still exists.
  ScriptedInputScope inputScope(input);

  Engine::GameObject* original = world.Assets().LoadTemplate(templatePath);
  if (original == nullptr) {
    std::fprintf(stderr, "ui screenshot: template %s could not be loaded\n", templatePath.c_str());
    return 1;
  }
  // The loaded template serves as the source; the frames below run on the instance made from it.
  world.Instantiate(*original);
  for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60.0f);
  // Each move takes two frames, one with the direction held and one with it released, so repeated
  // moves arrive as separate presses and not as one long hold. "--gamepad 3" runs 6 frames here,
  // 39 in all with the 3 before and the 30 after.
  for (int i = 0; i < gamepadMoves; ++i) {
    input.navigate = {0, -1};
    world.Frame(1.0f / 60.0f);
    input.navigate = {};
    world.Frame(1.0f / 60.0f);
  }
  for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60.0f);  // let fades and springs settle
  const size_t quads = UiQuads();
  // Both counts must be zero to refuse: a template that shows only non-UI quads, such as sprites,
  // still gets its picture.
  if (quads == 0 && game->Renderer().Stats().quads == 0) {
    std::fprintf(stderr,
                 "ui screenshot: %s drew nothing (no enabled canvas with visible UI under it); no picture written\n",
                 templatePath.c_str());
    return 1;
  }
  std::string error;
  // No Present is called in this function, so the last frame has not been swapped away when the
  // picture is taken.
  if (!Engine::WriteScreenshot(game->Device(), out, &error)) {
    std::fprintf(stderr, "ui screenshot: %s not written: %s\n", out.c_str(), error.c_str());
    return 1;
  }
  std::printf("ui screenshot: %s at %dx%d (%zu UI quads) -> %s\n", templatePath.c_str(), drawable.width,
              drawable.height, quads, out.c_str());
  return 0;
}
