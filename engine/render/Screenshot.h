#pragma once
// Writes what the device drew last to a PNG file.
#include <string>

namespace Engine {

class RenderDevice;

// False, after a log line, when the device holds no pixels or the file cannot be written.
bool WriteScreenshot(RenderDevice& device, const std::string& path);

}  // namespace Engine
