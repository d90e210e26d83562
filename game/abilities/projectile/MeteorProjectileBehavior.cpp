/*
 * Runs one meteor from launch to its return to the pool. Launch places it up the tilt and starts a
 * timed move whose end calls Explode; Explode deals the area damage, plays the particles and arms
 * a delay that calls Stop. Both waits are held in handles so they can be cancelled, and landed_
 * keeps the damage to one burst per launch.
 */
#include "game/abilities/projectile/MeteorProjectileBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/abilities/common/AbilitySounds.h"
#include "game/abilities/common/EnemyQueries.h"
#include "game/abilities/common/HeroStats.h"
#include "game/core/CameraManager.h"
#include "game/services/easing/EasingExtensions.h"

namespace Brannoch::Abilities {

namespace {
constexpr int32_t LAUNCH_SOUND = Engine::StringHash("Meteor Launch");
constexpr int32_t IMPACT_SOUND = Engine::StringHash("Meteor Impact");
constexpr float MIN_SPEED = 0.01f;  // a speed at or below 0 would never land
}  // namespace

void MeteorProjectileBehavior::Fields(Engine::FieldVisitor& v) {
  v("speed", speed);
  v("visuals", visuals);
  v("explosionParticle", explosionParticle);
}

void MeteorProjectileBehavior::Launch(Engine::Vec2 impactPoint) {
  // The object is reused, so a timer left from its former flight could otherwise explode or stop
  // the new one.
  StopTimers();
  landed_ = false;
  impact_ = impactPoint;
  Engine::Transform* tilt = visuals.Get();
  const Engine::Vec2 up = tilt != nullptr ? tilt->Up() : Engine::Vec2{0.0f, 1.0f};
  if (tilt != nullptr) tilt->GetGameObject().SetActive(true);
  if (Engine::ParticleSystem* particle = explosionParticle.Get()) particle->Stop(true);
  const float height = CameraManager::HalfHeight() * FALL_HEIGHT_FACTOR;
  const Engine::Vec2 start = impactPoint + up * height;
  Engine::Transform& transform = GetGameObject().GetTransform();
  transform.SetPosition({start.x, start.y, 0.0f});
  // With a half height of 5 and a unit up axis the fall is 11 units, which speed 4 covers in 2.75
  // s.
  const float duration = (start - impactPoint).Magnitude() / (speed > MIN_SPEED ? speed : MIN_SPEED);
  fall_ = Easing::EasingExtensions::DoPosition(transform, {impactPoint.x, impactPoint.y, 0.0f}, duration);
  fall_.SetOnFinish([this] { Explode(); });
  PlayAbilitySound(LAUNCH_SOUND);
}

void MeteorProjectileBehavior::Explode() {
  if (landed_) return;
  landed_ = true;
  if (Engine::Transform* tilt = visuals.Get()) tilt->GetGameObject().SetActive(false);
  const HeroStats hero = HeroStats::Read();
  // Hero damage is read on impact, so a change made during the fall counts.
  DealAreaDamage(impact_, ExplosionRadius, DamageMultiplier * hero.damage, AbilityType::Meteor, hitScratch_);
  if (Engine::ParticleSystem* particle = explosionParticle.Get()) {
    particle->Stop(true);
    particle->Play();
  }
  PlayAbilitySound(IMPACT_SOUND);
  finish_ = Easing::EasingManager::DoAfter(*this, FINISH_DELAY, [this] { Stop(); });
}

void MeteorProjectileBehavior::Stop() {
  StopTimers();
  if (Engine::Transform* tilt = visuals.Get()) tilt->GetGameObject().SetActive(true);
  GetGameObject().SetActive(false);
}

void MeteorProjectileBehavior::StopTimers() {
  fall_.Stop();
  finish_.Stop();
}

// Covers a disable that does not come through Stop, so neither callback fires on an idle meteor.
void MeteorProjectileBehavior::OnDisable() {
  StopTimers();
}

}  // namespace Brannoch::Abilities
