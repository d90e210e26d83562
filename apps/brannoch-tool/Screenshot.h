#pragma once
// brannoch-tool screenshot SCENE OUT.png [--frames N] [--content DIR] [--width W] [--height H]
#include <string>
#include <vector>

namespace Tool {

int Screenshot(const std::vector<std::string>& args);

}  // namespace Tool
