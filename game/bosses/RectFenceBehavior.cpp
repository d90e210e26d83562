#include "game/bosses/RectFenceBehavior.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/math/Vector.h"

namespace Brannoch {

namespace {

// Posts on one edge of `length`, at least one.
int32_t PostsAlong(float length, float linkDistance) {
  return std::max(1, Engine::Math::SaturatingToInt(std::ceil(length / linkDistance)));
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
  fencePoolSize_ = 2 * (PostsAlong(width_, link) + PostsAlong(height_, link));
}

void RectFenceBehavior::Init() {
  SetSizeOverride(width, height);
  BossFenceBehavior::Init();
}

void RectFenceBehavior::SpawnFence(Engine::Vec2 center) {
  BossFenceBehavior::SpawnFence(center);
  const float link = UsableLinkDistance();
  const float left = center.x - width_ * 0.5f, right = center.x + width_ * 0.5f;
  const float bottom = center.y - height_ * 0.5f, top = center.y + height_ * 0.5f;
  const int32_t across = PostsAlong(width_, link), down = PostsAlong(height_, link);
  // Each edge places its posts from its first corner up to (not including)
  // the next corner, so every corner has exactly one post.
  for (int32_t i = 0; i < across; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(across);
    PlaceLink({left + (right - left) * t, top});
  }
  for (int32_t i = 0; i < down; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(down);
    PlaceLink({right, top + (bottom - top) * t});
  }
  for (int32_t i = 0; i < across; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(across);
    PlaceLink({right + (left - right) * t, bottom});
  }
  for (int32_t i = 0; i < down; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(down);
    PlaceLink({left, bottom + (top - bottom) * t});
  }
}

void RectFenceBehavior::RemoveFence() {
  BossFenceBehavior::RemoveFence();
  ResetSizeOverride();
}

bool RectFenceBehavior::ValidatePosition(Engine::Vec2 position, Engine::Vec2 offset) const {
  const float halfWidth = width_ * 0.5f - offset.x, halfHeight = height_ * 0.5f - offset.y;
  if (halfWidth <= 0.0f || halfHeight <= 0.0f) return false;
  return std::fabs(position.x - center_.x) < halfWidth && std::fabs(position.y - center_.y) < halfHeight;
}

bool RectFenceBehavior::WouldContain(Engine::Vec2 center, Engine::Vec2 position) const {
  return std::fabs(position.x - center.x) < width_ * 0.5f && std::fabs(position.y - center.y) < height_ * 0.5f;
}

Engine::Vec2 RectFenceBehavior::GetIntersectionPoint(Engine::Vec2 start, Engine::Vec2 end, float offset) const {
  const Engine::Vec2 d{end.x - start.x, end.y - start.y};
  constexpr float TINY = std::numeric_limits<float>::min();
  if (d.Magnitude() < TINY) return start;
  const float low[2] = {center_.x - width_ * 0.5f + offset, center_.y - height_ * 0.5f + offset};
  const float high[2] = {center_.x + width_ * 0.5f - offset, center_.y + height_ * 0.5f - offset};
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
  const float halfWidth = std::max(0.0f, width_ * 0.5f - offset), halfHeight = std::max(0.0f, height_ * 0.5f - offset);
  return {center_.x + Engine::Random::Range(-halfWidth, halfWidth),
          center_.y + Engine::Random::Range(-halfHeight, halfHeight)};
}

}  // namespace Brannoch
