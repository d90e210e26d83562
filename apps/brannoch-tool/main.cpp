// brannoch-tool: the developers' and players' helper.
//   brannoch-tool content check [DIR]   load every content file, list each problem
//   brannoch-tool save dump FILE        the save database and every record as JSON
//   brannoch-tool save check FILE       exit 0 only for a valid save file
//   brannoch-tool save set FILE KEY JSON  add or replace the record of KEY (a safe write)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/brannoch-tool/SaveCommands.h"
#include "engine/EngineTypes.h"
#include "engine/content/ContentCheck.h"
#include "engine/log/Log.h"
#include "game/GameTypes.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage:\n"
               "  brannoch-tool content check [DIR]   check every content file (DIR: the game's content)\n"
               "  brannoch-tool save dump FILE        print the save database and its records as JSON\n"
               "  brannoch-tool save check FILE       exit 0 only when FILE is a valid save file\n"
               "  brannoch-tool save set FILE KEY JSON  add or replace the record of KEY (creates FILE)\n");
  return 2;
}

int ContentCheck(const std::vector<std::string>& args) {
  const std::string dir = args.empty() ? std::string(BRANNOCH_CONTENT_DIR) : args[0];
  Engine::Log::SetStderrEnabled(false);  // problems are printed once, below
  const Engine::ContentCheckResult result = Engine::CheckContent(dir);
  Engine::Log::SetStderrEnabled(true);
  for (const Engine::ContentProblem& p : result.problems) {
    std::printf("%s:%s: %s\n", p.file.c_str(), p.location.c_str(), p.message.c_str());
  }
  std::printf("content check: %d files, %zu problems in %s\n", result.filesChecked, result.problems.size(), dir.c_str());
  return result.problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Engine::RegisterEngineTypes();
  Brannoch::RegisterTypes();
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
  return Usage();
}
