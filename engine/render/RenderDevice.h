#pragma once
// Where finished batches go: the GL ES 3.0 device on the SDL window, or the
// null device for headless runs (it only counts what it would draw).
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/platform/Platform.h"

namespace Engine {

class SpriteBatch;

struct RenderStats {
  int drawCalls = 0;
  size_t quads = 0;
  double batchMilliseconds = 0.0;  // CPU time spent building the world batch
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  virtual void BeginFrame(ScreenSize size) = 0;
  virtual void Clear(Color color) = 0;
  // Draws a finished batch. `screenHeight` turns y-down clip rectangles into scissor boxes.
  virtual void Draw(const SpriteBatch& batch, const float viewProjection[16]) = 0;
  // The last frame's pixels, RGBA rows from the top; false when the device has none.
  virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
  int DrawCalls() const { return drawCalls_; }
  void ResetDrawCalls() { drawCalls_ = 0; }

 protected:
  int drawCalls_ = 0;
};

class NullRenderDevice final : public RenderDevice {
 public:
  void BeginFrame(ScreenSize) override {}
  void Clear(Color) override {}
  void Draw(const SpriteBatch& batch, const float viewProjection[16]) override;
  bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
};

}  // namespace Engine
