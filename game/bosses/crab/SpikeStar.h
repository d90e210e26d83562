#pragma once
// The geometry of the crab's moves, apart from the crab so that it can be
// checked on its own: the five-armed star of spikes and the walk's choice of
// a point near the hero.
#include <algorithm>
#include <cstdint>
#include <functional>

#include "engine/math/Vector.h"

namespace Brannoch::Enemy::SpikeStar {

constexpr int32_t ARMS = 5;
constexpr float DEGREES_BETWEEN_ARMS = 72.0f;
constexpr float DEGREES_PER_WAVE = 24.0f;  // each wave's star turned this much from the last
constexpr float MIN_REACH = 2.0f;          // world units, before the one past the hero
constexpr float PAST_HERO = 1.0f;

// How long the arms grow: one unit past the hero, and never shorter than three.
inline float ArmReach(Engine::Vec2 start, Engine::Vec2 hero) {
  return std::max(Engine::Vec2::Distance(start, hero), MIN_REACH) + PAST_HERO;
}

// Where arm `arm` of wave `wave` has a spike `length` units out from `start`:
// straight up turned counter-clockwise by the arm's and the wave's angle.
inline Engine::Vec2 SpikePoint(Engine::Vec2 start, float length, int32_t arm, int32_t wave) {
  const float degrees = DEGREES_BETWEEN_ARMS * static_cast<float>(arm) + DEGREES_PER_WAVE * static_cast<float>(wave);
  return start + Engine::Vec2{0.0f, length}.Rotated(degrees);
}

// The first of at most `tries` samples within `nearEnough` of `hero`; when
// none is, the sample nearest the hero (a small arena, or a hero pressed to
// its wall, may have no point that near). `tries` below 1 counts as 1.
inline Engine::Vec2 PointNear(const std::function<Engine::Vec2()>& sample, Engine::Vec2 hero, float nearEnough,
                              int32_t tries) {
  Engine::Vec2 best = sample();
  float bestDistance = (best - hero).SqrMagnitude();
  for (int32_t i = 1; i < tries && bestDistance > nearEnough * nearEnough; ++i) {
    const Engine::Vec2 candidate = sample();
    const float distance = (candidate - hero).SqrMagnitude();
    if (distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace Brannoch::Enemy::SpikeStar
