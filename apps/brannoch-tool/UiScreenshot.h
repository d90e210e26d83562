#pragma once
#include <string>
#include <vector>

// brannoch-tool ui screenshot TEMPLATE WIDTHxHEIGHT OUT.png [options]: draws a
// UI template alone on a hidden window of that size and saves the picture.
// 0: written; 1: nothing to draw, or the template or the picture failed; 2: a bad argument.
int UiScreenshot(const std::vector<std::string>& args);
