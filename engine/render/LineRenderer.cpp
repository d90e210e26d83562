/*
 * Turns a list of points into a coloured ribbon for the sprite batcher. Bounds and Emit each read
 * the points afresh, passing object-space ones through the transform, and Emit fills member
 * buffers that it reuses from call to call.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"

namespace Engine {

void LineRenderer::Fields(FieldVisitor& v) {
  Renderer2D::Fields(v);
  v("points", points);
  v("useWorldSpace", useWorldSpace);
  v("loop", loop);
  v("startWidth", startWidth);
  v("endWidth", endWidth);
  v("startColor", startColor);
  v("endColor", endColor);
  v("sprite", sprite, AssetNameKind::Sprite);
}

Rect LineRenderer::Bounds() const {
  if (points.empty()) return {};
  const Transform& t = GetTransform();
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const Vec2& p : points) {
    const Vec2 w = useWorldSpace ? p : t.TransformPoint(p);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
  }
  // The larger width pads each side: points (0,0) and (2,0) at width 0.1 give {-0.1, -0.1, 2.2,
  // 0.2}.
  const float pad = std::max(startWidth, endWidth);
  return {lo.x - pad, lo.y - pad, hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad};
}

void LineRenderer::Emit(SpriteBatch& batch) {
  // This also keeps n - 1 above zero in the division below.
  if (points.size() < 2) return;
  const Transform& t = GetTransform();
  scratch_.clear();
  for (const Vec2& p : points) scratch_.push_back(useWorldSpace ? p : t.TransformPoint(p));
  // The repeated first point closes the ribbon and takes the end width and colour.
  if (loop) scratch_.push_back(scratch_.front());
  const size_t n = scratch_.size();
  widths_.resize(n);
  colors_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // The gradient runs by point index, not by length: three looped points make n = 4 and f = 0,
    // 1/3, 2/3, 1.
    const float f = static_cast<float>(i) / static_cast<float>(n - 1);
    widths_[i] = Math::Lerp(startWidth, endWidth, f);
    colors_[i] = Color::Lerp(startColor, endColor, f);
  }
  const Sprite* s = sprite.empty() ? nullptr : SpriteLibrary::Instance().Find(sprite);
  batch.AddRibbon(MakeState(s != nullptr ? s->texture.get() : nullptr), scratch_.data(), widths_.data(), colors_.data(), n);
}

}  // namespace Engine
