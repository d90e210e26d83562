/*
 * Throws volleys of daggers, each aimed on its own when it leaves the hero. SpawnDagger takes one
 * from the pool, places it at the hero's centre, picks a direction, plays the attack animation and
 * hands the dagger its impulse. With the pool giving nothing, it returns null before any animation
 * plays.
 */
#include "game/abilities/projectile/FlyingDaggerAbilityBehavior.h"

#include "engine/core/Random.h"
#include "game/abilities/common/EnemyQueries.h"
#include "game/enemies/EnemyBehavior.h"

namespace Brannoch::Abilities {

void FlyingDaggerAbilityBehavior::Fields(Engine::FieldVisitor& v) {
  ProjectileAbilityBehavior::Fields(v);
  v("searchRadius", searchRadius);
  v("attackAnimDelay", attackAnimDelay);
}

Engine::Routine FlyingDaggerAbilityBehavior::Attack() {
  return Volley(*this, [this](const FlyingDaggerAbilityLevel& level, int32_t) { SpawnDagger(level); });
}

FlyingDaggerProjectileBehavior* FlyingDaggerAbilityBehavior::SpawnDagger(const FlyingDaggerAbilityLevel& level) {
  FlyingDaggerProjectileBehavior* dagger = Projectiles().Take();
  if (dagger == nullptr) return nullptr;
  const HeroStats hero = HeroStats::Read();
  dagger->GetGameObject().GetTransform().SetPosition({hero.center.x, hero.center.y, 0.0f});
  Engine::Vec2 direction{};
  if (const Enemy::EnemyBehavior* target = NearestEnemy(hero.center, DistanceFrom::Center, searchRadius)) {
    direction = DirectionTo(hero.center, target->Center());
  } else {
    const float half = level.Spread() * 0.5f;
    // The cone is centred on straight up: a Spread of 30 gives a turn between -15 and 15.
    direction = UpTurnedBy(Engine::Random::Range(-half, half));
  }
  animation_.Play(PlayerAttackAnimation::FacingOf(direction, hero.lookDirection), true, attackAnimDelay);
  dagger->DamageMultiplier = level.Damage();
  dagger->ProjectileLifetime = level.ProjectileLifetime();
  dagger->Size = level.ProjectileSize();
  // The speed multiplier goes into the impulse, and Launch reads lifetime and size, so those are
  // set first.
  dagger->Launch(direction * (level.ThrowingForce() * hero.projectileSpeedMultiplier));
  return dagger;
}

}  // namespace Brannoch::Abilities
