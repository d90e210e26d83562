#pragma once
// A polyline with a width and a colour gradient from its first point to its
// last, in world space or in its object's space.
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/render/Renderer2D.h"

namespace Engine {

class LineRenderer final : public Renderer2D {
  ENGINE_COMPONENT(LineRenderer)

 public:
  std::vector<Vec2> points;
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  std::string sprite;  // texture along the line; empty: plain

  void Fields(FieldVisitor& v) override;
  Rect Bounds() const override;
  void Emit(SpriteBatch& batch) override;

 private:
  std::vector<Vec2> scratch_;
  std::vector<float> widths_;
  std::vector<Color> colors_;
};

}  // namespace Engine
