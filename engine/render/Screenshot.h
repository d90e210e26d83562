#pragma once
// Writes what the device drew last to a PNG file.
#include <string>

namespace Engine {

class RenderDevice;

// False, after a log line, when the device holds no pixels or the file cannot
// be written; `error` (when given) then says why ("cannot write /dev/full: No
// space left on device"). A new or regular file is written beside itself and
// renamed over the target, so a full disk leaves the previous picture (or
// nothing), never a cut-off PNG. An existing device or pipe (/dev/stdout) is
// written in place, every write checked.
bool WriteScreenshot(RenderDevice& device, const std::string& path, std::string* error = nullptr);

}  // namespace Engine
