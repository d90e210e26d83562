#pragma once
// Draws the frame in the world's render phase: for every enabled camera (in
// depth order) it clears to the camera's background, gathers the enabled
// renderers the camera sees, batches and draws them; then the UI toolkit's
// canvases (engine/ui) and last the screen-space batch filled during the frame.
#include <functional>

#include "engine/platform/Platform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "engine/scene/FrameSystem.h"

namespace Engine {

class Camera;

class RenderSystem final : public FrameSystem {
 public:
  // `platform` gives the drawable size (null: 1280x720).
  RenderSystem(RenderDevice& device, const Platform* platform);

  void OnRender() override;

  // Screen space, pixels with the origin top-left and y down; see SpriteBatch.h.
  SpriteBatch& Screen() { return screen_; }
  // The world batch of the last camera drawn (benchmarks and tests read it).
  const SpriteBatch& WorldBatch() const { return world_; }
  const RenderStats& Stats() const { return stats_; }
  RenderDevice& Device() { return device_; }
  // Background shown when no camera is enabled.
  Color emptyColor{0.08f, 0.09f, 0.13f, 1.0f};

  // Builds (but does not draw) the batch a camera sees; public for benchmarks.
  void BuildWorldBatch(const Camera& camera, SpriteBatch& batch);

 private:
  RenderDevice& device_;
  const Platform* platform_;
  SpriteBatch world_;
  SpriteBatch screen_;
  SpriteBatch ui_;
  RenderStats stats_;
};

}  // namespace Engine
