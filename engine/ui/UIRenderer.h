#pragma once
// Connects the UI to the frame: at the start of a frame it takes the screen
// size from the platform (so layout and raycasts agree with what is drawn),
// and in the render phase it lays the canvases out, builds their quads and
// hands them to the renderer's screen-space batch. Register it with the world
// before the RenderSystem, so its quads are in the batch when it is drawn.
#include "engine/scene/FrameSystem.h"

namespace Engine {
class Platform;
class RenderSystem;
}  // namespace Engine

namespace Engine::UI {

class UIRenderer final : public FrameSystem {
 public:
  // `platform` may be null (the screen then stays what UI::Screen holds).
  UIRenderer(RenderSystem& renderer, const Platform* platform);
  ~UIRenderer() override;
  UIRenderer(const UIRenderer&) = delete;
  UIRenderer& operator=(const UIRenderer&) = delete;

  void OnFrameBegin() override;
  void OnRender() override;
  // Quads handed over in the last frame (tests and benchmarks).
  size_t LastQuadCount() const { return lastQuads_; }

 private:
  RenderSystem& renderer_;
  const Platform* platform_;
  size_t lastQuads_ = 0;
};

}  // namespace Engine::UI
