#pragma once
// An RGBA8 image the renderer can draw from. Pixels stay on the CPU side (the
// null renderer, tests and the glyph atlas read and grow them); a GPU copy is
// made by the device on first use and refreshed when the version changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class TextureFilter { Linear, Nearest };

class Texture {
 public:
  Texture(int width, int height, std::vector<uint8_t> rgba, TextureFilter filter = TextureFilter::Linear);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Reads a PNG; null (after a log line) when the file is missing or broken.
  static std::shared_ptr<Texture> LoadPng(const std::string& path);
  // A small opaque white texture for untextured quads (lines, plain particles).
  static const std::shared_ptr<Texture>& White();

  int Width() const { return width_; }
  int Height() const { return height_; }
  TextureFilter Filter() const { return filter_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // Writes a block of pixels and bumps the version so the GPU copy is refreshed.
  void Write(int x, int y, int w, int h, const uint8_t* rgba);
  // Grows the image keeping its pixels at the top-left (the glyph atlas grows down).
  void Resize(int width, int height);
  uint32_t Version() const { return version_; }
  uint32_t Id() const { return id_; }  // unique per texture, for batching

  // Device bookkeeping: the GPU handle and the version it holds.
  uint32_t deviceHandle = 0;
  uint32_t deviceVersion = 0;
  // Set by the GL device so textures free their GPU copy when they die.
  static void (*releaseHandle)(uint32_t handle);

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  TextureFilter filter_;
  uint32_t version_ = 1;
  uint32_t id_;
};

}  // namespace Engine
