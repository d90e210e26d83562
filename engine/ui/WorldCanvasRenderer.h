#pragma once
// Draws a world-space canvas among the world's sprites (health bars, name
// plates, signs): its quads go into the camera's batch at this renderer's
// sorting layer and order. Put it beside the Canvas; the canvas's root rect
// is authored in world units (or scaled down to them).
#include "engine/render/Renderer2D.h"

namespace Engine::UI {

class WorldCanvasRenderer final : public Renderer2D {
  ENGINE_COMPONENT(WorldCanvasRenderer)

 public:
  Rect Bounds() const override;
  void Emit(SpriteBatch& batch) override;
};

}  // namespace Engine::UI
