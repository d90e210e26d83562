/*
 * Takes a fireball through flight, burst and return to the pool. Launch starts a position tween,
 * and either its end or a live enemy's contact leads to Explode, which deals the area damage and
 * starts the delay before Stop deactivates the object. The exploded_ flag, cleared only by Launch,
 * keeps a flight to one burst whichever trigger comes first.
 */
#include "game/abilities/projectile/FireballProjectileBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/abilities/common/AbilitySounds.h"
#include "game/abilities/common/EnemyQueries.h"
#include "game/abilities/common/HeroStats.h"
#include "game/services/easing/EasingExtensions.h"

namespace Brannoch::Abilities {

namespace {
constexpr int32_t LAUNCH_SOUND = Engine::StringHash("Fireball Launch");
constexpr int32_t EXPLOSION_SOUND = Engine::StringHash("Fireball Explosion");
}  // namespace

void FireballProjectileBehavior::Fields(Engine::FieldVisitor& v) {
  v("visuals", visuals);
  v("fireballCollider", fireballCollider);
  v("explosionParticle", explosionParticle);
}

void FireballProjectileBehavior::Launch() {
  // A finish timer left from an earlier use would deactivate the fireball in the middle of its new
  // flight.
  StopTimers();
  exploded_ = false;
  const HeroStats hero = HeroStats::Read();
  Engine::Transform& transform = GetGameObject().GetTransform();
  const float scale = Size * hero.sizeMultiplier;
  transform.SetLocalScale({scale, scale, scale});
  const Engine::Vec2 up = transform.Up();
  const Engine::Vec3 from = transform.Position();
  // The duration multiplier stretches the way and the speed multiplier shortens the time. Speed
  // 10, Lifetime 2, duration multiplier 1.5 and speed multiplier 2 give 30 units in 1 s.
  const float distance = Speed * Lifetime * hero.durationMultiplier;
  const Engine::Vec3 to = from + Engine::Vec3{up.x, up.y, 0.0f} * distance;
  const float duration = Lifetime / (hero.projectileSpeedMultiplier > 0.0f ? hero.projectileSpeedMultiplier : 1.0f);
  flight_ = Easing::EasingExtensions::DoPosition(transform, to, duration);
  flight_.SetOnFinish([this] { Explode(); });
  if (Engine::GameObject* shown = visuals.Get()) shown->SetActive(true);
  // Explode turned the collider and the visuals off, so a reused fireball needs both back on.
  if (Engine::Collider2D* collider = fireballCollider.Get()) collider->SetEnabled(true);
  if (Engine::ParticleSystem* particle = explosionParticle.Get()) particle->Stop(true);
  PlayAbilitySound(LAUNCH_SOUND);
}

void FireballProjectileBehavior::OnTriggerEnter2D(Engine::Collider2D& other) {
  // Every enemy touching it in one step reports a contact; only the first bursts it.
  if (exploded_ || !IsActiveAndEnabled()) return;
  const Enemy::EnemyBehavior* enemy = other.GetGameObject().GetComponentInParent<Enemy::EnemyBehavior>();
  if (enemy == nullptr || !enemy->IsAlive()) return;
  flight_.Stop();
  Explode();
}

void FireballProjectileBehavior::Explode() {
  if (exploded_) return;
  // Set before any damage is dealt, so a contact reported during the burst finds the flag and
  // returns.
  exploded_ = true;
  ++explosions_;
  if (Engine::Collider2D* collider = fireballCollider.Get()) collider->SetEnabled(false);
  if (Engine::GameObject* shown = visuals.Get()) shown->SetActive(false);
  const Engine::Vec3 at = GetGameObject().GetTransform().Position();
  // Hero stats are read at the burst, so a damage change during the flight still counts.
  const HeroStats hero = HeroStats::Read();
  DealAreaDamage({at.x, at.y}, ExplosionRadius, DamageMultiplier * hero.damage, AbilityType::Fireball, hitScratch_);
  if (Engine::ParticleSystem* particle = explosionParticle.Get()) {
    particle->Stop(true);
    particle->Play();
  }
  PlayAbilitySound(EXPLOSION_SOUND);
  finish_ = Easing::EasingManager::DoAfter(*this, FINISH_DELAY, [this] { Stop(); });
}

void FireballProjectileBehavior::Stop() {
  StopTimers();
  GetGameObject().SetActive(false);
}

void FireballProjectileBehavior::StopTimers() {
  flight_.Stop();
  finish_.Stop();
}

// Without this, a fireball disabled in mid-flight by other code could still have its tween or
// finish timer call back into it.
void FireballProjectileBehavior::OnDisable() {
  StopTimers();
}

}  // namespace Brannoch::Abilities
