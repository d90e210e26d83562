/*
 * Reads the device's pixels, forces them opaque, encodes the PNG in memory and only then touches
 * the target path, so a failed encode leaves an existing file as it was. WritePicture picks the
 * way of writing from what already stands at the path. `reason` carries the outcome: empty after
 * the write step means success.
 */
#include "engine/render/Screenshot.h"

#include <fcntl.h>
#include <stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/storage/File.h"

namespace Engine {

namespace {

// The encoder may deliver the PNG in several chunks; `context` is the vector that collects them in
// order.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (size > 0) out->insert(out->end(), bytes, bytes + size);
}

// A device or a pipe cannot be replaced by a rename (and must not be: as root
// that would swap /dev/full for a plain file), so it is written in place.
bool WriteInPlace(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  // Neither O_CREAT nor O_TRUNC: the caller has already found something at this path, and it is
  // not a regular file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  const uint8_t* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    // A signal can interrupt a write before any byte is taken, so that case is retried. A short
    // write is normal for pipes: with 10000 bytes left and 4096 accepted, the loop goes on with
    // 5904.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = "cannot write " + path + ": " + (n < 0 ? std::strerror(errno) : "nothing was written");
      ::close(fd);
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // Some write errors surface only at close, so its result counts as well.
  if (::close(fd) != 0) {
    error = "cannot close " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool WritePicture(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  // stat follows symbolic links, so a link to a device is treated as the device. When stat fails,
  // as for a new file, the atomic write runs and reports any trouble itself.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      error = path + " is a folder";
      return false;
    }
    if (!S_ISREG(st.st_mode)) return WriteInPlace(path, bytes, error);
  }
  return Storage::WriteFileAtomic(path, bytes, error);
}

}  // namespace

bool WriteScreenshot(RenderDevice& device, const std::string& path, std::string* error) {
  std::string reason;
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!device.ReadPixels(rgba, w, h)) {
    reason = "this renderer has no pixels to save";
    Log::Write(LogLevel::Error, "render.screenshot_no_pixels", reason);
    if (error != nullptr) *error = reason;
    return false;
  }
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window is opaque
  std::vector<uint8_t> png;
  png.reserve(rgba.size() / 2);
  if (stbi_write_png_to_func(AppendBytes, &png, w, h, 4, rgba.data(), w * 4) == 0 || png.empty()) {
    reason = "the picture could not be encoded as PNG";
  } else if (!WritePicture(path, png, reason) && reason.empty()) {
    // A failed write must leave a non-empty reason, since the check below takes an empty one for
    // success.
    reason = "the write failed";
  }
  if (!reason.empty()) {
    Log::Write(LogLevel::Error, "render.screenshot_write", "screenshot '" + path + "' could not be written: " + reason);
    if (error != nullptr) *error = reason;
    return false;
  }
  Log::Write(LogLevel::Info, "render.screenshot", "screenshot written to " + path);
  return true;
}

}  // namespace Engine
