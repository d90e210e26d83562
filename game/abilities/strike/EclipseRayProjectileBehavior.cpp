/*
 * Moves one ray along an outward spiral with its centre fixed at launch. Launch takes a snapshot
 * of the hero's multipliers, resets the state and takes the first step itself; Update takes the
 * later ones, with steppedFrame_ holding it to one step per frame. Advance places the ray and ends
 * it once its duration has passed.
 */
#include "game/abilities/strike/EclipseRayProjectileBehavior.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/abilities/common/EnemyQueries.h"
#include "game/abilities/common/HeroStats.h"

namespace Brannoch::Abilities {

namespace {
constexpr float MIN_DURATION = 0.01f;  // game seconds: a lifetime of 0 still shows the ray once
}

void EclipseRayProjectileBehavior::Launch(Engine::Vec2 center, float startAngle) {
  Init();
  KickBack = false;
  SourceAbility = AbilityType::LunarProjector;
  const HeroStats hero = HeroStats::Read();
  Engine::Transform& transform = GetGameObject().GetTransform();
  transform.SetLocalScale({hero.sizeMultiplier, hero.sizeMultiplier, hero.sizeMultiplier});
  transform.SetPosition({center.x, center.y, 0.0f});
  center_ = center;
  startAngle_ = startAngle;
  duration_ = std::max(ProjectileLifetime * hero.durationMultiplier, MIN_DURATION);
  reach_ = InitialRadius * hero.sizeMultiplier;
  speedMultiplier_ = hero.projectileSpeedMultiplier;
  radius_ = 0.0f;
  elapsed_ = 0.0f;
  // Marks this frame as stepped; without it, an Update later in a 0.02 s frame would age the ray
  // by 0.04 s in all.
  steppedFrame_ = Engine::Time::FrameCount();
  Advance(Engine::Time::DeltaTime());
}

void EclipseRayProjectileBehavior::Update() {
  // The launch took this frame's step already when the ray's turn comes after it.
  const uint64_t frame = Engine::Time::FrameCount();
  if (frame == steppedFrame_) return;
  steppedFrame_ = frame;
  Advance(Engine::Time::DeltaTime());
}

void EclipseRayProjectileBehavior::Advance(float dt) {
  elapsed_ += dt;
  // A reach of 3 over 2 s grows by 0.03 in a 0.02 s step; the cap is for the last step, which can
  // run past the duration.
  radius_ = std::min(radius_ + dt * reach_ / duration_, reach_);
  const float angle = startAngle_ + elapsed_ * AngularSpeed * speedMultiplier_;
  const Engine::Vec2 at = center_ + UpTurnedBy(angle) * radius_;
  GetGameObject().GetTransform().SetPosition({at.x, at.y, 0.0f});
  if (elapsed_ >= duration_) Stop();
}

void EclipseRayProjectileBehavior::Stop() {
  GetGameObject().SetActive(false);
}

}  // namespace Brannoch::Abilities
