#pragma once
#include <string>
#include <vector>

// brannoch-tool ui screenshot TEMPLATE WIDTHxHEIGHT OUT.png [options]: draws a
// UI template alone on a hidden window of that size and saves the picture.
int UiScreenshot(const std::vector<std::string>& args);
