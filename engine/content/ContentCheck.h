#pragma once
// Loads every content file under a folder the way the game would and lists
// each problem by file and JSON location. brannoch-tool content check runs it.
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace Engine {

struct ContentCheckResult {
  int filesChecked = 0;
  std::vector<ContentProblem> problems;
};

ContentCheckResult CheckContent(const std::string& contentRoot);

}  // namespace Engine
