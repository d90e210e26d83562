#pragma once
// brannoch-tool run [--stage N] [--character N] [--seed N] [--continue] [--seconds S] [--bot]
//                   [--screenshot FILE] [--data-dir DIR] [--content DIR]
// The game minus its window: the build list's first scene, the main menu's
// lobby, the stage, on the virtual clock as fast as the machine allows. The
// last line printed is the run's summary as one JSON object (RunSummary.h).
#include <string>
#include <vector>

namespace Tool {

// 0: the run played and nothing logged an error; 1: it failed or an error was
// logged (the summary is still printed when the world was built); 2: a bad
// command line.
int RunGame(const std::vector<std::string>& args);

}  // namespace Tool
