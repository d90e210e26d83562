// brannoch-tool: the developers' and players' helper. Usage() below lists
// every command and option; the README's tool section says the same.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/AppDataFolders.h"
#include "apps/brannoch-tool/GameRun.h"
#include "apps/brannoch-tool/SaveCommands.h"
#include "apps/brannoch-tool/Screenshot.h"
#include "apps/brannoch-tool/LevelUpShowcase.h"
#include "apps/brannoch-tool/Showcase.h"
#include "apps/brannoch-tool/ToolArguments.h"
#include "apps/brannoch-tool/UiScreenshot.h"
#include "engine/app/Application.h"
#include "engine/content/ContentCheck.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/app/GameWorld.h"

namespace {

// One text serves both Usage, which sends it to stderr, and --help, which sends it to stdout.
// Nothing ties it to the parsing: the option names are spelled again in the ReadOptions calls of
// ContentCheck and Run, so a changed option has to be changed in both places.
constexpr const char* USAGE =
    "usage:\n"
    "  brannoch-tool content check [DIR] [--assets DIR] [--fonts DIR]\n"
    "                                      check every content file (DIR: the game's content) and look up the\n"
    "                                      sprites, clips, sounds and fonts it names (--assets: this build's)\n"
    "  brannoch-tool save dump FILE        print the save database and its records as JSON\n"
    "  brannoch-tool save check FILE       exit 0 only when FILE is a valid save file\n"
    "  brannoch-tool save set FILE KEY JSON|@PATH|-  add or replace the record of KEY (creates FILE;\n"
    "                                      @PATH reads the record from a file, - from standard input)\n"
    "                                      (for FILE a data folder, DIR, names its save file DIR/game_save)\n"
    "  brannoch-tool run [--stage N] [--character N] [--seed N] [--continue] [--seconds S] [--bot]\n"
    "                [--abilities A,B] [--preset NAME] [--list-presets] [--screenshot FILE] [--data-dir DIR]\n"
    "                [--content DIR]\n"
    "                                      play the game headless: first scene, lobby, stage; the last line is\n"
    "                                      the run's summary as JSON (--data-dir default: a temporary folder)\n"
    "  brannoch-tool run SCENE [--seconds S] [--seed N] [--content DIR] [--data DIR]\n"
    "                                      play a scene headless for S seconds (default 5)\n"
    "  brannoch-tool screenshot SCENE OUT.png [--frames N] [--width W] [--height H] [--content DIR] [--data DIR]\n"
    "                                      render SCENE for N frames (default 60) and save a PNG\n"
    "  brannoch-tool ui screenshot TEMPLATE WIDTHxHEIGHT OUT.png [--safe X,Y,W,H] [--gamepad N] [--content DIR]\n"
    "                [--data DIR]          draw a UI window template alone and save a PNG\n"
    "  brannoch-tool --help                this text\n"
    "SCENE is a scene's name in content/scenes/build.json (\"Main Menu\", \"Showcase\").\n";

// Returns the exit status along with printing, so main can end with `return Usage()`. Scripts see
// 2 here, while a command that ran and failed, such as Run, gives 1.
int Usage() {
  std::fputs(USAGE, stderr);
  return 2;
}

// content check [DIR] [--assets DIR] [--fonts DIR]: DIR is the content folder
// (default: the game's), --assets the build's asset output that sprite, clip
// and sound names are looked up in (default: this build's), --fonts the font
// folder (default: the system's).
int ContentCheck(const std::vector<std::string>& args) {
  // Both folders start at this build's own and are replaced below only when given. The font folder
  // is not set here, so without --fonts it keeps the default of ContentCheckDef.
  Engine::ContentCheckDef def{.contentFolder = AppDataFolders().content, .assetFolder = AppDataFolders().assets};
  // rfind with position 0 can match only at the start, which makes it a prefix test. For "mydir
  // --assets out" the folder is given and options are read from index 1; for "--assets out" it is
  // not, and they are read from index 0.
  const bool folderGiven = !args.empty() && args[0].rfind("--", 0) != 0;
  if (folderGiven) def.contentFolder = args[0];
  const Tool::OptionList options = Tool::ReadOptions(args, folderGiven ? 1 : 0, {"--assets", "--fonts"});
  if (!options.error.empty()) return Tool::ArgumentError("content check", options.error);
  // The conditional picks which field to assign, and whatever is not --assets goes to fontFolder.
  // A third option in the list above therefore needs its own branch here.
  for (const auto& [name, value] : options.values) (name == "--assets" ? def.assetFolder : def.fontFolder) = value;
  Engine::Log::SetStderrEnabled(false);  // problems are printed once, below
  const Engine::ContentCheckResult result = Engine::CheckContent(def);
  // Switched back on before the results are printed and before the return, so that later log
  // messages of the process reach stderr again.
  Engine::Log::SetStderrEnabled(true);
  for (const Engine::ContentProblem& p : result.problems) {
    std::printf("%s:%s: %s\n", p.file.c_str(), p.location.c_str(), p.message.c_str());
  }
  std::printf("content check: %d files, %zu problems in %s\n", result.filesChecked, result.problems.size(),
              def.contentFolder.c_str());
  // A single problem is enough for exit status 1, so a script can test the status without reading
  // the list.
  return result.problems.empty() ? 0 : 1;
}

// Counts what the run logged, so scripts can tell a clean run from a noisy one.
class CountingLog {
 public:
  // Run declares its CountingLog before it builds the world, so that messages from loading are
  // counted as well as those from play.
  Engine::LogCapture capture;
  void Print() const {
    std::printf("run: %d warnings, %d errors\n", capture.CountLevel(Engine::LogLevel::Warning),
                capture.CountLevel(Engine::LogLevel::Error));
  }
};

// Needs at least one argument, the scene's name. main keeps to this by sending a bare "run", or
// one followed by an option, to Tool::RunGame. Options are read and checked before the world is
// built, so a bad value ends the command without loading anything.
int Run(const std::vector<std::string>& args) {
  const std::string scene = args[0];
  Brannoch::GameWorldDef def = Brannoch::HeadlessGameDef(AppDataFolders().content, AppDataFolders().assets);
  double seconds = 5.0;
  const Tool::OptionList options = Tool::ReadOptions(args, 1, {"--seconds", "--seed", "--content", "--data"});
  if (!options.error.empty()) return Tool::ArgumentError("run", options.error);
  for (const auto& [name, value] : options.values) {
    if (name == "--seconds") {
      // Zero is allowed and still plays one frame, see the frame count below; the upper limit is
      // 24 hours.
      const auto parsed = Tool::ParseNumber(value, 0.0, 86400.0);
      if (!parsed) {
        return Tool::ArgumentError("run", Tool::BadValue(name, "a number of seconds from 0 to 86400", value));
      }
      seconds = *parsed;
    } else if (name == "--seed") {
      const auto parsed = Tool::ParseUnsigned(value);
      if (!parsed) return Tool::ArgumentError("run", Tool::BadValue(name, "a whole number from 0 to 2^64-1", value));
      def.seed = *parsed;
    } else if (name == "--content") {
      def.contentRoot = value;
    } else if (name == "--data") {
      def.dataFolder = value;
    }
  }
  CountingLog log;
  // The game's world minus the window: the same systems, assets and bindings.
  auto game = Brannoch::MakeGameWorld(def);
  // From here on each failure prints the tally before returning 1, so the summary line of warnings
  // and errors appears for failed starts too.
  if (!game->IsReady()) {
    std::fprintf(stderr, "run: %s\n", game->Problem().c_str());
    log.Print();
    return 1;
  }
  Engine::World& world = game->World();
  // The build list comes first because the scene is then asked for by its name in that list.
  if (!world.Scenes().LoadBuildList("scenes/build.json")) {
    log.Print();
    return 1;
  }
  auto operation = world.Scenes().LoadScene(scene);
  if (operation->Failed()) {
    log.Print();
    return 1;
  }
  // The application works on the platform and world that `game` owns. Being declared after it,
  // `app` is destroyed first.
  Engine::Application app(game->Platform(), world);
  // A frame rate below 1 (a content mistake) still runs: one frame per second.
  const int fps = std::max(1, world.GetTime().targetFrameRate);
  // Adding 0.5 before the cut to a whole number rounds to the nearest frame: 5 s at 60 frames per
  // second gives 300, and 0.005 s gives 0.3 + 0.5 = 0.8, so 0.
  const auto frames = static_cast<uint64_t>(seconds * fps + 0.5);
  // A duration that rounds to 0 frames is raised to 1, so the scene is stepped at least once.
  app.Run(frames == 0 ? 1 : frames);
  // Frames and time are read back from the world's clock, not repeated from the request, so the
  // line shows what was played.
  std::printf("run: scene \"%s\", %llu frames, %.2f s of game time\n", scene.c_str(),
              static_cast<unsigned long long>(world.GetTime().frameCount), world.GetTime().time);
  log.Print();
  // Only errors decide the exit status; warnings are printed in the tally but still give 0.
  return log.capture.CountLevel(Engine::LogLevel::Error) == 0 ? 0 : 1;
}

}  // namespace

// Tries the commands in turn and returns the status of the first that matches. The component types
// are registered ahead of all of them, so that content naming those types can be loaded by
// whichever command runs.
int main(int argc, char** argv) {
  Brannoch::RegisterGameTypesOnce();
  Tool::RegisterShowcaseTypes();
  Tool::RegisterLevelUpShowcaseTypes();
  std::vector<std::string> args(argv + 1, argv + argc);
  // Help counts only when it stands alone. With more words after it, as in "--help run", no branch
  // matches and the call ends as an unknown command with status 2.
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
    std::fputs(USAGE, stdout);
    return 0;
  }
  if (args.size() >= 2 && args[0] == "content" && args[1] == "check") {
    return ContentCheck({args.begin() + 2, args.end()});
  }
  // A save subcommand other than these three matches no return and falls through to the
  // unknown-command message at the end.
  if (args.size() >= 2 && args[0] == "save") {
    const std::vector<std::string> rest(args.begin() + 2, args.end());
    if (args[1] == "dump") return Tool::SaveDump(rest);
    if (args[1] == "check") return Tool::SaveCheck(rest);
    if (args[1] == "set") return Tool::SaveSet(rest);
  }
  if (!args.empty() && args[0] == "run") {
    // Without a SCENE (nothing, or an option first) it is the whole game.
    if (args.size() == 1 || args[1].rfind("--", 0) == 0) return Tool::RunGame({args.begin() + 1, args.end()});
    // Drops only the word "run", so the scene becomes args[0] in Run: run Showcase --seconds 2
    // passes {"Showcase", "--seconds", "2"}.
    return Run({args.begin() + 1, args.end()});
  }
  if (args.size() >= 2 && args[0] == "ui" && args[1] == "screenshot")
    return UiScreenshot({args.begin() + 2, args.end()});
  if (!args.empty() && args[0] == "screenshot") return Tool::Screenshot({args.begin() + 1, args.end()});
  // Without any arguments there is no command to name, so only the usage text is printed.
  if (!args.empty()) std::fprintf(stderr, "brannoch-tool: unknown command \"%s\"\n", args[0].c_str());
  return Usage();
}
