#include "game/bosses/RectFenceBehavior.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/math/Vector.h"

namespace Brannoch {

namespace {

// Posts along a side of `length`: the nearest whole number of link
// distances, halves to even; never negative.
int32_t PostsAlong(float length, float linkDistance) {
  return std::max(0, Engine::Math::SaturatingToInt(std::nearbyint(length / linkDistance)));
}

}  // namespace

void RectFenceBehavior::Fields(Engine::FieldVisitor& v) {
  BossFenceBehavior::Fields(v);
  v("width", width);
  v("height", height);
}

void RectFenceBehavior::SetSizeOverride(float widthOverride, float heightOverride) {
  // A size that is not a number or below 0 would place posts nowhere sensible.
  width_ = std::isfinite(widthOverride) ? std::max(0.0f, widthOverride) : 0.0f;
  height_ = std::isfinite(heightOverride) ? std::max(0.0f, heightOverride) : 0.0f;
  const float link = UsableLinkDistance();
  horyzontalCount_ = PostsAlong(width_, link);
  verticalCount_ = PostsAlong(height_, link);
  halfWidth_ = width_ * 0.5f;
  halfHeight_ = height_ * 0.5f;
}

void RectFenceBehavior::Init() {
  SetSizeOverride(width, height);
  fencePoolSize_ = 2 * (horyzontalCount_ + verticalCount_);
  BossFenceBehavior::Init();
}

void RectFenceBehavior::SpawnFence(Engine::Vec2 center) {
  BossFenceBehavior::SpawnFence(center);
  const float link = UsableLinkDistance();
  // Posts start at the left and bottom edges, a link apart; the top-right
  // corner is where the spacing ends.
  for (int32_t i = 0; i < horyzontalCount_; ++i) {
    const float x = center.x + link * static_cast<float>(i) - halfWidth_;
    PlaceLink({x, center.y + halfHeight_});
    PlaceLink({x, center.y - halfHeight_});
  }
  for (int32_t i = 0; i < verticalCount_; ++i) {
    const float y = center.y + link * static_cast<float>(i) - halfHeight_;
    PlaceLink({center.x - halfWidth_, y});
    PlaceLink({center.x + halfWidth_, y});
  }
}

void RectFenceBehavior::RemoveFence() {
  BossFenceBehavior::RemoveFence();
  ResetSizeOverride();
}

bool RectFenceBehavior::ValidatePosition(Engine::Vec2 position, Engine::Vec2 offset) const {
  const float halfWidth = halfWidth_ - offset.x, halfHeight = halfHeight_ - offset.y;
  return std::fabs(position.x - center_.x) <= halfWidth && std::fabs(position.y - center_.y) <= halfHeight;
}

bool RectFenceBehavior::WouldContain(Engine::Vec2 center, Engine::Vec2 position) const {
  return std::fabs(position.x - center.x) <= halfWidth_ && std::fabs(position.y - center.y) <= halfHeight_;
}

Engine::Vec2 RectFenceBehavior::GetIntersectionPoint(Engine::Vec2 start, Engine::Vec2 end, float offset) const {
  const Engine::Vec2 d{end.x - start.x, end.y - start.y};
  constexpr float TINY = std::numeric_limits<float>::min();
  if (d.Magnitude() < TINY) return start;
  const float low[2] = {center_.x - halfWidth_ + offset, center_.y - halfHeight_ + offset};
  const float high[2] = {center_.x + halfWidth_ - offset, center_.y + halfHeight_ - offset};
  const float from[2] = {start.x, start.y};
  const float along[2] = {d.x, d.y};
  // Where the ray leaves the box: the nearest of the far crossings of the
  // two slabs, provided it enters both before that.
  float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 2; ++axis) {
    if (std::fabs(along[axis]) <= TINY) {
      if (from[axis] < low[axis] || from[axis] > high[axis]) return start;
      continue;
    }
    float t0 = (low[axis] - from[axis]) / along[axis], t1 = (high[axis] - from[axis]) / along[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  }
  if (leave < 0.0f || leave < enter || !std::isfinite(leave)) return start;
  return {start.x + leave * d.x, start.y + leave * d.y};
}

Engine::Vec2 RectFenceBehavior::GetRandomPointInside(float offset) const {
  const float halfWidth = std::max(0.0f, halfWidth_ - offset), halfHeight = std::max(0.0f, halfHeight_ - offset);
  return {center_.x + Engine::Random::Range(-halfWidth, halfWidth),
          center_.y + Engine::Random::Range(-halfHeight, halfHeight)};
}

}  // namespace Brannoch
