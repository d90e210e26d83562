/*
 * Keeps an image's pixels on the CPU, with an id that tells textures apart and a version that
 * tells a device when its copy is stale. Write and Resize change the pixels and raise the version.
 * On destruction a nonzero device handle goes to releaseHandle, if one is set.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>

#include "engine/log/Log.h"

namespace Engine {

void (*Texture::releaseHandle)(uint32_t) = nullptr;

namespace {
uint32_t NextTextureId() {
  // Incremented before use, so ids start at 1.
  static uint32_t next = 0;
  return ++next;
}
}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, TextureFilter filter)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), pixels_(std::move(rgba)), filter_(filter),
      id_(NextTextureId()) {
  // Makes the buffer fit the clamped size: short input is padded with transparent black, long
  // input is cut. A 2 x 2 image holds 16 bytes.
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

Texture::~Texture() {
  if (deviceHandle != 0 && releaseHandle != nullptr) releaseHandle(deviceHandle);
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  // The last argument asks for four channels whatever the file holds, so the size below is w * h *
  // 4.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (data == nullptr) {
    Log::Write(LogLevel::Error, "render.texture_load", "image '" + path + "' could not be read: " + stbi_failure_reason());
    return nullptr;
  }
  std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return std::make_shared<Texture>(w, h, std::move(pixels));
}

const std::shared_ptr<Texture>& Texture::White() {
  static const std::shared_ptr<Texture> white =
      std::make_shared<Texture>(4, 4, std::vector<uint8_t>(4 * 4 * 4, 255), TextureFilter::Nearest);
  return white;
}

void Texture::Write(int x, int y, int w, int h, const uint8_t* rgba) {
  for (int row = 0; row < h; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= height_) continue;
    for (int col = 0; col < w; ++col) {
      const int tx = x + col;
      // Pixels outside the image are skipped but still counted in the source: a block written at x
      // = -1 starts with its second column at 0.
      if (tx < 0 || tx >= width_) continue;
      std::memcpy(&pixels_[(static_cast<size_t>(ty) * width_ + tx) * 4], rgba + (static_cast<size_t>(row) * w + col) * 4, 4);
    }
  }
  ++version_;
}

void Texture::Resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  std::vector<uint8_t> grown(static_cast<size_t>(width) * height * 4, 0);
  const int copyW = std::min(width, width_);
  // Rows are copied singly because their length changes: going from 2 to 4 pixels wide moves row 1
  // from byte 8 to byte 16. A smaller size crops the right and bottom.
  for (int row = 0; row < std::min(height, height_); ++row) {
    std::memcpy(&grown[static_cast<size_t>(row) * width * 4], &pixels_[static_cast<size_t>(row) * width_ * 4],
                static_cast<size_t>(copyW) * 4);
  }
  pixels_ = std::move(grown);
  width_ = width;
  height_ = height;
  ++version_;
}

}  // namespace Engine
