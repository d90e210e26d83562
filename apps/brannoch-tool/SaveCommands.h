#pragma once
// brannoch-tool save dump|check|set: look into and edit a save file.
#include <string>
#include <vector>

namespace Tool {

int SaveDump(const std::vector<std::string>& args);   // FILE
int SaveCheck(const std::vector<std::string>& args);  // FILE
int SaveSet(const std::vector<std::string>& args);    // FILE KEY JSON|@PATH|- (a file, standard input)

}  // namespace Tool
