/*
 * Lays out a round arena and answers position questions about it. `radius` keeps the authored size
 * while radius_ is the one in force; SetRadiusOverride changes radius_ and the post count
 * together, so the two agree. An override has to come before SpawnFence to shape the posts, and
 * RemoveFence drops it again. WouldContain takes its own centre, so it can be asked about a place
 * where the arena does not stand.
 */
#include "game/bosses/CircleFenceBehavior.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"

namespace Brannoch {

namespace {
constexpr float TWO_PI = 6.2831855f;
}

void CircleFenceBehavior::Fields(Engine::FieldVisitor& v) {
  BossFenceBehavior::Fields(v);
  v("radius", radius);
}

// The count rounds up, so neighbours stand no further apart along the arc than the link distance:
// radius 5 with links 1 apart gives 31.4, hence 32 posts.
void CircleFenceBehavior::SetRadiusOverride(float radiusOverride) {
  radius_ = radiusOverride;
  // The pool is not rebuilt for a wider circle: it makes posts on demand.
  fencePoolSize_ = std::max(1, Engine::Math::SaturatingToInt(std::ceil(radius_ * TWO_PI / UsableLinkDistance())));
}

void CircleFenceBehavior::Init() {
  SetRadiusOverride(radius);
  BossFenceBehavior::Init();
}

void CircleFenceBehavior::SpawnFence(Engine::Vec2 center) {
  BossFenceBehavior::SpawnFence(center);
  const float step = TWO_PI / static_cast<float>(fencePoolSize_);
  for (int32_t i = 0; i < fencePoolSize_; ++i) {
    // The up vector turned counter-clockwise by i steps.
    const float angle = step * static_cast<float>(i);
    PlaceLink({center.x - radius_ * std::sin(angle), center.y + radius_ * std::cos(angle)});
  }
}

void CircleFenceBehavior::RemoveFence() {
  BossFenceBehavior::RemoveFence();
  ResetRadiusOverride();
}

bool CircleFenceBehavior::ValidatePosition(Engine::Vec2 position, Engine::Vec2 offset) const {
  const float dx = position.x - center_.x, dy = position.y - center_.y;
  const float limit = radius_ - std::max(offset.x, offset.y);
  // Squaring would hide a negative limit: radius 5 with offset 6 gives -1, and the centre would
  // pass as inside.
  if (limit <= 0.0f) return false;
  return dx * dx + dy * dy < limit * limit;
}

bool CircleFenceBehavior::WouldContain(Engine::Vec2 center, Engine::Vec2 position) const {
  const float dx = position.x - center.x, dy = position.y - center.y;
  return dx * dx + dy * dy < radius_ * radius_;
}

Engine::Vec2 CircleFenceBehavior::GetIntersectionPoint(Engine::Vec2 start, Engine::Vec2 end, float offset) const {
  const float dx = end.x - start.x, dy = end.y - start.y;
  const float a = dx * dx + dy * dy;
  if (std::sqrt(a) < std::numeric_limits<float>::min()) return start;
  // |start + t d - centre| = radius - offset, solved for t.
  const float r = radius_ - offset;
  const float fx = start.x - center_.x, fy = start.y - center_.y;
  const float b = 2.0f * (fx * dx + fy * dy);
  const float c = fx * fx + fy * fy - r * r;
  const float discriminant = b * b - 4.0f * a * c;
  if (discriminant < 0.0f) return start;
  // The larger root is where the line leaves the circle. It is not capped at 1, so the point may
  // lie beyond `end`: centre and start at the origin, end (2, 0) and r 4 give t = 2, the point (4,
  // 0).
  const float t = (-b + std::sqrt(discriminant)) / (2.0f * a);
  if (t < 0.0f) return start;
  return {start.x + t * dx, start.y + t * dy};
}

Engine::Vec2 CircleFenceBehavior::GetRandomPointInside(float offset) const {
  const Engine::Vec2 p = Engine::Random::InsideUnitCircle();
  const float r = radius_ - offset;
  return {center_.x + p.x * r, center_.y + p.y * r};
}

}  // namespace Brannoch
