// The headless game. Its frames are stepped here rather than by
// Engine::Application because the application paces a window's platform to
// the wall clock, and this run must go as fast as the machine allows on the
// virtual clock whether it draws (--screenshot, the SDL platform's GL context)
// or not: every frame is exactly 1/target-fps seconds, so a picture never
// changes the run. Otherwise it does what the application does: events, the
// world's frame, present, focus and pause news, and the quit at the end.
#include "apps/brannoch-tool/GameRun.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "apps/AppDataFolders.h"
#include "apps/brannoch-tool/GameRunOptions.h"
#include "apps/brannoch-tool/HeadlessRun.h"
#include "apps/brannoch-tool/RunBot.h"
#include "apps/brannoch-tool/RunPresets.h"
#include "apps/brannoch-tool/RunSummary.h"
#include "apps/brannoch-tool/ToolArguments.h"
#include "engine/log/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/app/GameWorld.h"
#include "game/core/StageData.h"

namespace Tool {

namespace {

constexpr int SCREENSHOT_WIDTH = 1280;
constexpr int SCREENSHOT_HEIGHT = 720;

// A fresh folder under $TMPDIR (or /tmp) for a run given no --data-dir,
// removed with everything in it when the run is over.
class TemporaryDataFolder {
 public:
  TemporaryDataFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/brannoch-run-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TemporaryDataFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryDataFolder(const TemporaryDataFolder&) = delete;
  TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;
  const std::string& Path() const { return path_; }  // empty: none could be made

 private:
  std::string path_;
};

Brannoch::GameWorldDef RunWorldDef(const GameRunOptions& options, const std::string& dataFolder) {
  Brannoch::GameWorldDef def = Brannoch::HeadlessGameDef(AppDataFolders().content, AppDataFolders().assets);
  if (!options.contentRoot.empty()) def.contentRoot = options.contentRoot;
  def.dataFolder = dataFolder;
  def.seed = options.seed;
  if (!options.screenshot.empty()) {
    // Drawing needs a GL context; SDL's offscreen driver gives one without a
    // display. A driver the caller chose is kept.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    def.platform = Brannoch::PlatformKind::Sdl;
    def.renderer = Brannoch::RendererKind::Gl;
    def.window = {.title = "Brannoch run", .width = SCREENSHOT_WIDTH, .height = SCREENSHOT_HEIGHT, .hidden = true};
  }
  return def;
}

}  // namespace

int RunGame(const std::vector<std::string>& args) {
  const GameRunArguments read = ReadGameRunOptions(args);
  if (!read.error.empty()) return ArgumentError("run", read.error);
  GameRunOptions options = read.options;

  std::optional<TemporaryDataFolder> temporary;
  std::string dataFolder = options.dataDir;
  if (dataFolder.empty()) {
    temporary.emplace();
    dataFolder = temporary->Path();
    if (dataFolder.empty()) {
      std::fprintf(stderr, "run: no temporary data folder could be made; name one with --data-dir\n");
      return 1;
    }
  } else if (const std::string refused = RefuseDataFolder(dataFolder, PlayersDataFolder()); !refused.empty()) {
    return ArgumentError("run", refused);
  }

  Engine::LogCapture log;
  const auto finish = [&](const RunSummary& summary, uint64_t frames, double seconds, bool failed) {
    std::printf("run: %llu frames, %.2f s of game time, data folder %s%s\n", static_cast<unsigned long long>(frames),
                seconds, dataFolder.c_str(), temporary ? " (temporary, removed now)" : "");
    const int errors = log.CountLevel(Engine::LogLevel::Error);
    std::printf("run: %d warnings, %d errors\n", log.CountLevel(Engine::LogLevel::Warning), errors);
    std::printf("%s\n", SummaryLine(summary).c_str());
    std::fflush(stdout);
    return failed || errors > 0 ? 1 : 0;
  };

  auto game = Brannoch::MakeGameWorld(RunWorldDef(options, dataFolder));
  if (!game->IsReady()) {
    std::fprintf(stderr, "run: %s\n", game->Problem().c_str());
    return finish({}, 0, 0.0, true);
  }
  Engine::World& world = game->World();
  Engine::Platform& platform = game->Platform();
  if (options.listPresets) {
    for (const TestingPreset& preset : ListTestingPresets(world.Assets())) std::printf("%s\n", preset.name.c_str());
    return 0;
  }
  if (!options.preset.empty()) {
    const std::optional<TestingPreset> preset = FindTestingPreset(world.Assets(), options.preset);
    if (!preset) {
      return ArgumentError("run", "--preset: no preset is called \"" + options.preset + "\" (see --list-presets)");
    }
    options.stage = preset->stage;
    world.Services().GetOrAdd<Brannoch::RunPreset>().data =
        PresetDataFor(world.Assets(), *preset, options.character.value_or(0));
  }
  if (!world.Scenes().LoadBuildList("scenes/build.json") || world.Scenes().BuildList().empty()) {
    Engine::Log::Write(Engine::LogLevel::Error, "run.no_scenes", "no scenes to start with; check scenes/build.json");
    return finish({}, 0, 0.0, true);
  }
  if (world.Scenes().LoadScene(world.Scenes().BuildList().front().name)->Failed()) {
    return finish({}, 0, 0.0, true);
  }

  // Declared after the world's owner so that it leaves the world's services first.
  std::unique_ptr<Bot> bot;
  if (options.bot) bot = std::make_unique<Bot>(world, MakeGameSenses(world), BotSteeringDef{.seed = options.seed});

  const Engine::EventHandle focus = platform.onFocusChanged.Add([&](bool on) { world.SendApplicationFocus(on); });
  const Engine::EventHandle pause = platform.onPauseChanged.Add([&](bool on) { world.SendApplicationPause(on); });
  auto* headless = dynamic_cast<Engine::HeadlessPlatform*>(&platform);
  HeadlessRun run(world, options);
  uint64_t frames = 0;
  bool more = true;
  // The game may ask to quit (a settings window's exit button): it stops as a window closed by the player would.
  while (more && !world.IsQuitRequested() && platform.PumpEvents()) {
    const int fps = world.GetTime().targetFrameRate;
    const float frameSeconds = 1.0f / static_cast<float>(fps > 0 ? fps : 60);
    if (headless != nullptr) headless->Advance(frameSeconds);
    world.Frame(frameSeconds);
    ++frames;
    more = run.AfterFrame();
    if (bot != nullptr) bot->AfterFrame();
    // The last frame stays in the back buffer for the picture.
    if (more) platform.Present();
  }
  run.CollectIfMissing();

  bool failed = false;
  if (!options.screenshot.empty()) {
    std::string error;
    if (Engine::WriteScreenshot(game->Device(), options.screenshot, &error)) {
      std::printf("run: the last frame -> %s\n", options.screenshot.c_str());
    } else {
      std::fprintf(stderr, "run: %s not written: %s\n", options.screenshot.c_str(), error.c_str());
      failed = true;
    }
  }
  world.SendApplicationQuit();
  platform.onFocusChanged.Remove(focus);
  platform.onPauseChanged.Remove(pause);
  const double seconds = world.GetTime().time;
  bot.reset();
  game.reset();  // the save manager writes the save as the world closes
  return finish(run.Summary(), frames, seconds, failed);
}

}  // namespace Tool
