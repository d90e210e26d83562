#pragma once
// A ribbon left behind a moving object: a point is added whenever the object
// has moved `minVertexDistance`, and each point lives `time` seconds of game
// time, narrowing and fading from the start values to the end values. It is
// emptied when enabled, so a pooled projectile never drags the trail of its
// previous life across the screen.
#include <array>

#include "engine/core/Fields.h"
#include "engine/render/Renderer2D.h"

namespace Engine {

class TrailRenderer final : public Renderer2D {
  ENGINE_COMPONENT(TrailRenderer)

 public:
  static constexpr int MAX_POINTS = 64;
  float time = 0.3f;
  float minVertexDistance = 0.05f;
  float startWidth = 0.2f;
  float endWidth = 0.0f;
  Color startColor = Color::White();
  Color endColor = Color::Clear();
  bool emitting = true;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void LateUpdate() override;
  Rect Bounds() const override;
  void Emit(SpriteBatch& batch) override;

  void Clear() { count_ = 0; }
  int PointCount() const { return count_; }

 private:
  struct Point {
    Vec2 position;
    double born;
  };
  std::array<Point, MAX_POINTS> points_{};  // oldest first
  int count_ = 0;
  std::array<Vec2, MAX_POINTS + 1> pos_{};
  std::array<float, MAX_POINTS + 1> widths_{};
  std::array<Color, MAX_POINTS + 1> colors_{};
};

}  // namespace Engine
