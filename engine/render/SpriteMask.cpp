/*
 * Computes a mask's world rectangle from its size, pivot and the object's position and scale,
 * ignoring rotation.
 */
#include "engine/render/SpriteMask.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace Engine {

void SpriteMask::Fields(FieldVisitor& v) {
  v("size", size);
  v("pivot", pivot);
}

Rect SpriteMask::WorldRect() const {
  const Transform& t = GetTransform();
  const Vec3 s = t.LossyScale();
  // A mirrored object's negative scale must not turn the rectangle inside out.
  const float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
  const Vec2 p = t.Position().XY();
  return {p.x - pivot.x * w, p.y - pivot.y * h, w, h};
}

}  // namespace Engine
