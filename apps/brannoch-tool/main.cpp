// brannoch-tool: the developers' and players' helper.
//   brannoch-tool content check [DIR] [--assets DIR] [--fonts DIR]
//                                       load every content file, list each problem
//   brannoch-tool save dump FILE        the save database and every record as JSON
//   brannoch-tool save check FILE       exit 0 only for a valid save file
//   brannoch-tool save set FILE KEY JSON|@PATH|-  add or replace the record of KEY (a safe write)
//   brannoch-tool run SCENE [--seconds S] [--seed N] [--content DIR]
//                                       play a scene headless on a virtual clock
//   brannoch-tool screenshot SCENE OUT.png [--frames N] [--content DIR] [--width W] [--height H]
//                                       render a scene with GL (hidden window) to a PNG
//   brannoch-tool ui screenshot TEMPLATE WxH OUT.png [--safe X,Y,W,H] [--gamepad N]
//                                       draw one UI window template to a PNG
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/brannoch-tool/SaveCommands.h"
#include "apps/brannoch-tool/Screenshot.h"
#include "apps/brannoch-tool/Showcase.h"
#include "engine/EngineTypes.h"
#include "engine/app/Application.h"
#include "engine/content/ContentCheck.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/timeline/TimelineSystem.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "apps/brannoch-tool/UiScreenshot.h"
#include "game/GameTypes.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage:\n"
               "  brannoch-tool content check [DIR] [--assets DIR] [--fonts DIR]\n"
               "                                      check every content file (DIR: the game's content) and the\n"
               "                                      sprites, clips, sounds and fonts it names (--assets: the build's)\n"
               "  brannoch-tool save dump FILE        print the save database and its records as JSON\n"
               "  brannoch-tool save check FILE       exit 0 only when FILE is a valid save file\n"
               "  brannoch-tool save set FILE KEY JSON|@PATH|-  add or replace the record of KEY (creates FILE;\n"
               "                                      @PATH reads the record from a file, - from standard input)\n"
               "  brannoch-tool run SCENE [--seconds S] [--seed N] [--content DIR]\n"
               "                                      play a scene headless for S seconds (default 5)\n"
               "  brannoch-tool screenshot SCENE OUT.png [--frames N] [--content DIR] [--width W] [--height H]\n"
               "                                      render SCENE for N frames (default 60) and save a PNG\n"
               "  brannoch-tool ui screenshot TEMPLATE WIDTHxHEIGHT OUT.png [--safe X,Y,W,H] [--gamepad N]\n"
               "                                      draw a UI window template alone and save a PNG\n");
  return 2;
}

// content check [DIR] [--assets DIR] [--fonts DIR]: DIR is the content folder
// (default: the game's), --assets the build's asset output that sprite, clip
// and sound names are looked up in (default: this build's), --fonts the font
// folder (default: the system's).
int ContentCheck(const std::vector<std::string>& args) {
  Engine::ContentCheckDef def{.contentFolder = BRANNOCH_CONTENT_DIR, .assetFolder = BRANNOCH_ASSET_DIR};
  bool folderGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--assets" || args[i] == "--fonts") {
      if (!hasValue) {
        std::fprintf(stderr, "content check: %s needs a folder\n", args[i].c_str());
        return 2;
      }
      (args[i] == "--assets" ? def.assetFolder : def.fontFolder) = args[i + 1];
      ++i;
    } else if (!folderGiven && args[i].rfind("--", 0) != 0) {
      def.contentFolder = args[i];
      folderGiven = true;
    } else {
      std::fprintf(stderr, "content check: unexpected argument \"%s\"\n", args[i].c_str());
      return 2;
    }
  }
  Engine::Log::SetStderrEnabled(false);  // problems are printed once, below
  const Engine::ContentCheckResult result = Engine::CheckContent(def);
  Engine::Log::SetStderrEnabled(true);
  for (const Engine::ContentProblem& p : result.problems) {
    std::printf("%s:%s: %s\n", p.file.c_str(), p.location.c_str(), p.message.c_str());
  }
  std::printf("content check: %d files, %zu problems in %s\n", result.filesChecked, result.problems.size(),
              def.contentFolder.c_str());
  return result.problems.empty() ? 0 : 1;
}

// Counts what the run logged, so scripts can tell a clean run from a noisy one.
class CountingLog {
 public:
  Engine::LogCapture capture;
  void Print() const {
    std::printf("run: %d warnings, %d errors\n", capture.CountLevel(Engine::LogLevel::Warning),
                capture.CountLevel(Engine::LogLevel::Error));
  }
};

int Run(const std::vector<std::string>& args) {
  if (args.empty()) return Usage();
  std::string scene = args[0];
  std::string content = BRANNOCH_CONTENT_DIR;
  double seconds = 5.0;
  uint64_t seed = 1;
  for (size_t i = 1; i + 1 < args.size(); i += 2) {
    char* end = nullptr;
    if (args[i] == "--seconds") {
      seconds = std::strtod(args[i + 1].c_str(), &end);
      if (end == args[i + 1].c_str() || !(seconds >= 0.0 && seconds <= 86400.0)) return Usage();
    } else if (args[i] == "--seed") {
      seed = std::strtoull(args[i + 1].c_str(), &end, 10);
      if (end == args[i + 1].c_str()) return Usage();
    } else if (args[i] == "--content") {
      content = args[i + 1];
    } else {
      return Usage();
    }
  }
  Engine::Random::Seed(seed);
  CountingLog log;
  Engine::HeadlessPlatform platform;
  Engine::World world;
  world.SetContentRoot(content);
  world.AddOwnedSystem(std::make_unique<Engine::PhysicsSystem>(world));
  world.AddOwnedSystem(std::make_unique<Engine::TimelineSystem>(world));
  if (!world.Scenes().LoadBuildList("scenes/build.json")) return 1;
  auto operation = world.Scenes().LoadScene(scene);
  if (operation->Failed()) {
    log.Print();
    return 1;
  }
  Engine::Application app(platform, world);
  const auto frames = static_cast<uint64_t>(seconds * world.GetTime().targetFrameRate + 0.5);
  app.Run(frames == 0 ? 1 : frames);
  std::printf("run: scene \"%s\", %llu frames, %.2f s of game time\n", scene.c_str(),
              static_cast<unsigned long long>(world.GetTime().frameCount), world.GetTime().time);
  log.Print();
  return log.capture.CountLevel(Engine::LogLevel::Error) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Engine::RegisterEngineTypes();
  Brannoch::RegisterTypes();
  Tool::RegisterShowcaseTypes();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 2 && args[0] == "content" && args[1] == "check") {
    return ContentCheck({args.begin() + 2, args.end()});
  }
  if (args.size() >= 2 && args[0] == "save") {
    const std::vector<std::string> rest(args.begin() + 2, args.end());
    if (args[1] == "dump") return Tool::SaveDump(rest);
    if (args[1] == "check") return Tool::SaveCheck(rest);
    if (args[1] == "set") return Tool::SaveSet(rest);
  }
  if (!args.empty() && args[0] == "run") return Run({args.begin() + 1, args.end()});
  if (args.size() >= 2 && args[0] == "ui" && args[1] == "screenshot") return UiScreenshot({args.begin() + 2, args.end()});
  if (!args.empty() && args[0] == "screenshot") {
    const int status = Tool::Screenshot({args.begin() + 1, args.end()});
    return status == 2 ? Usage() : status;
  }
  return Usage();
}
