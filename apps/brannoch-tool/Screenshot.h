#pragma once
// brannoch-tool screenshot SCENE OUT.png [--frames N] [--width W] [--height H] [--content DIR] [--data DIR]
#include <string>
#include <vector>

namespace Tool {

// 0: written; 1: the scene or the picture failed (the reason is printed); 2: a bad argument.
int Screenshot(const std::vector<std::string>& args);

}  // namespace Tool
