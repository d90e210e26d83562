#include "engine/ui/RectMask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

namespace {
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }
}  // namespace

Rect RectMask::ClipRect(RectTransform& rect) const {
  const Rect local = rect.GetRect();
  const float x0 = local.x + Finite(padding.left);
  const float y0 = local.y + Finite(padding.bottom);
  // Insets that meet or cross leave a line, not a rect turned inside out.
  const float x1 = std::max(x0, local.XMax() - Finite(padding.right));
  const float y1 = std::max(y0, local.YMax() - Finite(padding.top));
  // Through the transform, as the rect's own corners go: a scaled canvas
  // scales the insets with everything else.
  const Transform& t = rect.GetGameObject().GetTransform();
  const Vec2 corners[4] = {t.TransformPoint({x0, y0}), t.TransformPoint({x0, y1}), t.TransformPoint({x1, y1}),
                           t.TransformPoint({x1, y0})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace Engine::UI
