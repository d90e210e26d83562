/*
 * Moves one blade along an outward spiral until its time is up. Launch takes a snapshot of the
 * hero's multipliers and resets the spiral's state; Update then feeds the frame time to Advance,
 * which works out angle, radius and position and calls Stop at the end. The centre is fixed at
 * launch, so the blade does not follow the hero.
 */
#include "game/abilities/projectile/RecoilerProjectileBehavior.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/abilities/common/EnemyQueries.h"
#include "game/abilities/common/HeroStats.h"

namespace Brannoch::Abilities {

namespace {
constexpr float DEGREES_TO_RADIANS = 0.017453292519943295f;
constexpr float MIN_DURATION = 0.01f;  // game seconds
}  // namespace

void RecoilerProjectileBehavior::Launch(Engine::Vec2 center, float startAngle) {
  Init();
  KickBack = false;
  SourceAbility = AbilityType::Recoiler;
  const HeroStats hero = HeroStats::Read();
  const float scale = Size * hero.sizeMultiplier;
  Engine::Transform& transform = GetGameObject().GetTransform();
  transform.SetLocalScale({scale, scale, scale});
  transform.SetPosition({center.x, center.y, 0.0f});
  center_ = center;
  startAngle_ = startAngle;
  angle_ = startAngle;
  const float duration = ProjectileLifetime * hero.durationMultiplier;
  // Advance divides by this, so it must stay above 0.
  duration_ = duration > MIN_DURATION ? duration : MIN_DURATION;
  reach_ = ProjectileTravelDistance * hero.sizeMultiplier;
  speedMultiplier_ = hero.projectileSpeedMultiplier;
  radius_ = 0.0f;
  elapsed_ = 0.0f;
  firstFrame_ = true;
}

void RecoilerProjectileBehavior::Update() {
  Advance(Engine::Time::DeltaTime());
}

void RecoilerProjectileBehavior::Advance(float dt) {
  // The frame of the launch only records, as the throw happened inside it.
  if (firstFrame_) {
    firstFrame_ = false;
    return;
  }
  elapsed_ += dt;
  // Taken from the total time rather than summed: 0.5 s at 360 degrees per second and multiplier
  // 1.5 turns it 270 degrees.
  angle_ = startAngle_ + elapsed_ * AngularSpeed * speedMultiplier_;
  // A reach of 4 over 2 s grows at 2 units per second at 0 or 180 degrees, and at 1 at 90.
  radius_ += dt * (reach_ / duration_) * (0.5f + 0.5f * std::fabs(std::cos(angle_ * DEGREES_TO_RADIANS)));
  const Engine::Vec2 at = center_ + UpTurnedBy(angle_) * radius_;
  GetGameObject().GetTransform().SetPosition({at.x, at.y, 0.0f});
  if (elapsed_ >= duration_) Stop();
}

void RecoilerProjectileBehavior::Stop() {
  GetGameObject().SetActive(false);
}

}  // namespace Brannoch::Abilities
