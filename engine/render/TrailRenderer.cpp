/*
 * Records an object's path as timed points and draws it as a ribbon. LateUpdate drops expired
 * points from the front and appends the current position at the back, so the array stays in order
 * of age. Emit turns the points into parallel position, width and colour arrays, adds the present
 * position as the head and passes them to the batch.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace Engine {

void TrailRenderer::Fields(FieldVisitor& v) {
  Renderer2D::Fields(v);
  v("time", time);
  v("minVertexDistance", minVertexDistance);
  v("startWidth", startWidth);
  v("endWidth", endWidth);
  v("startColor", startColor);
  v("endColor", endColor);
  v("emitting", emitting);
}

void TrailRenderer::OnEnable() {
  Renderer2D::OnEnable();
  Clear();
}

void TrailRenderer::LateUpdate() {
  const double now = Time::TimeSinceStart();
  // Points are oldest first, so the count can stop at the first one still alive.
  int dead = 0;
  while (dead < count_ && now - points_[static_cast<size_t>(dead)].born > static_cast<double>(time)) ++dead;
  if (dead > 0) {
    std::move(points_.begin() + dead, points_.begin() + count_, points_.begin());
    count_ -= dead;
  }
  // Expiry runs before this test, so a trail that stops emitting still fades out.
  if (!emitting) return;
  const Vec2 p = GetTransform().Position().XY();
  // Measured from the last stored point, so slow movement adds up: at 0.02 a frame and a distance
  // of 0.05, the third frame adds a point.
  if (count_ > 0 && Vec2::Distance(points_[static_cast<size_t>(count_ - 1)].position, p) < minVertexDistance) return;
  // When full, the oldest point gives way, so a fast object's trail can be shorter than its time.
  if (count_ == MAX_POINTS) {
    std::move(points_.begin() + 1, points_.end(), points_.begin());
    --count_;
  }
  points_[static_cast<size_t>(count_++)] = {p, now};
}

Rect TrailRenderer::Bounds() const {
  const Vec2 head = GetTransform().Position().XY();
  Vec2 lo = head, hi = head;
  for (int i = 0; i < count_; ++i) {
    const Vec2 q = points_[static_cast<size_t>(i)].position;
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
  const float pad = std::max(startWidth, endWidth);
  return {lo.x - pad, lo.y - pad, hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad};
}

void TrailRenderer::Emit(SpriteBatch& batch) {
  // Guards the division by time and the read of the last point below.
  if (count_ < 1 || time <= 0.0f) return;
  const double now = Time::TimeSinceStart();
  // Oldest to newest, then the object's current position as the head.
  size_t n = 0;
  for (int i = 0; i < count_; ++i) {
    const Point& p = points_[static_cast<size_t>(i)];
    const float age = Math::Clamp01(static_cast<float>(now - p.born) / time);  // 0 new, 1 about to go
    pos_[n] = p.position;
    widths_[n] = Math::Lerp(startWidth, endWidth, age);
    colors_[n] = Color::Lerp(startColor, endColor, age);
    ++n;
  }
  const Vec2 head = GetTransform().Position().XY();
  // A head on top of the newest point would add a segment with almost no length or direction. The
  // arrays have one slot beyond MAX_POINTS for it.
  if (Vec2::Distance(head, pos_[n - 1]) > 1e-4f) {
    pos_[n] = head;
    widths_[n] = startWidth;
    colors_[n] = startColor;
    ++n;
  }
  batch.AddRibbon(MakeState(nullptr), pos_.data(), widths_.data(), colors_.data(), n);
}

}  // namespace Engine
