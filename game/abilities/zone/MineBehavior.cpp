/*
 * Runs one pooled mine from placing to burst and back, as a small state machine over three flags
 * and three count-downs. SetUp must come first: it writes the state that Update and the trigger
 * callback then read. Update arms the mine and counts down its life, and either that count or an
 * enemy's contact leads to Explode. After the burst Update only counts the finish delay, then
 * calls Stop, which deactivates the object.
 */
#include "game/abilities/zone/MineBehavior.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "game/abilities/common/AbilitySounds.h"
#include "game/abilities/common/EnemyQueries.h"
#include "game/abilities/common/HeroStats.h"

namespace Brannoch::Abilities {

namespace {
// One list for every mine: the hits of one burst are dealt before the next
// begins (all on the main thread), and it grows once, to the horde's size,
// rather than once for each pooled object.
std::vector<Engine::Ref<Enemy::EnemyBehavior>>& SharedHitScratch() {
  static std::vector<Engine::Ref<Enemy::EnemyBehavior>> scratch;
  return scratch;
}
}  // namespace

void MineBehavior::Fields(Engine::FieldVisitor& v) {
  v("mineTriggerCollider", mineTriggerCollider);
  v("mineVisuals", mineVisuals);
  v("explosionParticle", explosionParticle);
}

Engine::Vec2 MineBehavior::Position2D() const {
  const Engine::Vec3 p = GetGameObject().GetTransform().Position();
  return {p.x, p.y};
}

void MineBehavior::SetUp(Engine::Vec2 position, const MineNumbers& numbers) {
  const float scale = std::max(numbers.scale, MIN_SCALE);
  Engine::Transform& transform = GetGameObject().GetTransform();
  transform.SetPosition({position.x, position.y, 0.0f});
  transform.SetLocalScale({scale, scale, scale});
  // With a reach of 1.5 and a scale of 2 the local radius is 0.75, which the transform doubles
  // back to 1.5.
  if (Engine::CircleCollider2D* trigger = mineTriggerCollider.Get()) trigger->SetRadius(numbers.triggerRadius / scale);
  SetTrigger(false);
  DamageMultiplier = numbers.damageMultiplier;
  DamageRadius = numbers.damageRadius;
  source_ = numbers.source;
  if (Engine::GameObject* visuals = mineVisuals.Get()) visuals->SetActive(true);
  if (Engine::ParticleSystem* particle = explosionParticle.Get()) particle->Stop(true);
  armLeft_ = ARM_DELAY;
  lifeLeft_ = numbers.lifetime;
  finishLeft_ = 0.0f;
  placed_ = true;
  armed_ = false;
  exploded_ = false;
}

void MineBehavior::Update() {
  if (!placed_) return;
  const float dt = Engine::Time::DeltaTime();
  if (exploded_) {
    finishLeft_ -= dt;
    if (finishLeft_ <= 0.0f) Stop();
    return;
  }
  if (!armed_) {
    armLeft_ -= dt;
    if (armLeft_ <= 0.0f) {
      armed_ = true;
      SetTrigger(true);  // an enemy already inside enters at the next step
    }
  }
  // Life also runs while the mine is arming, so a 10 s mine can be set off for about 9.8 s, and
  // one shorter than the arming delay bursts unarmed.
  lifeLeft_ -= dt;
  if (lifeLeft_ <= 0.0f) Explode();
}

void MineBehavior::OnTriggerEnter2D(Engine::Collider2D& other) {
  if (!armed_ || exploded_) return;
  const Enemy::EnemyBehavior* enemy = other.GetGameObject().GetComponentInParent<Enemy::EnemyBehavior>();
  if (enemy == nullptr || !enemy->IsAlive()) return;
  Explode();
}

void MineBehavior::Explode() {
  if (!placed_ || exploded_) return;
  // Marked spent before any damage is dealt, so a call that comes back here during the burst stops
  // at the guard above.
  exploded_ = true;
  armed_ = false;
  SetTrigger(false);
  if (Engine::GameObject* visuals = mineVisuals.Get()) visuals->SetActive(false);
  const Engine::Vec2 at = Position2D();
  // The hero's damage is read at the burst, not at the placing, so a change while the mine lies
  // there counts.
  DealAreaDamage(at, DamageRadius, DamageMultiplier * HeroStats::Read().damage, source_, SharedHitScratch());
  if (Engine::ParticleSystem* particle = explosionParticle.Get()) {
    particle->Stop(true);
    particle->Play();
  }
  PlayAbilitySound(ExplosionSound());
  OnExploded(at);
  finishLeft_ = FINISH_DELAY;
}

void MineBehavior::Stop() {
  placed_ = false;
  SetTrigger(false);
  GetGameObject().SetActive(false);
}

void MineBehavior::OnDisable() {
  // Without this a mine enabled again before its next SetUp would go on with its old count-downs.
  placed_ = false;
  armed_ = false;
}

void MineBehavior::SetTrigger(bool enabled) {
  if (Engine::CircleCollider2D* trigger = mineTriggerCollider.Get()) trigger->SetEnabled(enabled);
}

}  // namespace Brannoch::Abilities
