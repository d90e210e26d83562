#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include <vector>

#include "engine/log/Log.h"
#include "engine/render/RenderDevice.h"

namespace Engine {

bool WriteScreenshot(RenderDevice& device, const std::string& path) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!device.ReadPixels(rgba, w, h)) {
    Log::Write(LogLevel::Error, "render.screenshot_no_pixels", "this renderer has no pixels to save");
    return false;
  }
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window is opaque
  if (stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) == 0) {
    Log::Write(LogLevel::Error, "render.screenshot_write", "screenshot '" + path + "' could not be written");
    return false;
  }
  Log::Write(LogLevel::Info, "render.screenshot", "screenshot written to " + path);
  return true;
}

}  // namespace Engine
