/*
 * Fires volleys in which each fireball picks its own target at the moment it is spawned, so one
 * volley can spread over several enemies. SpawnFireball takes a projectile from the pool, places
 * and turns it, copies the level's values in and launches it.
 */
#include "game/abilities/projectile/FireballAbilityBehavior.h"

#include <cmath>

#include "engine/core/Random.h"
#include "game/abilities/common/EnemyQueries.h"

namespace Brannoch::Abilities {

namespace {
constexpr float RADIANS_TO_DEGREES = 57.29577951308232f;
}

Engine::Routine FireballAbilityBehavior::Attack() {
  return Volley(*this, [this](const FireballAbilityLevel& level, int32_t) { SpawnFireball(level); });
}

FireballProjectileBehavior* FireballAbilityBehavior::SpawnFireball(const FireballAbilityLevel& level) {
  FireballProjectileBehavior* fireball = Projectiles().Take();
  if (fireball == nullptr) return nullptr;
  const HeroStats hero = HeroStats::Read();
  Engine::Vec2 aim{};
  if (const Enemy::EnemyBehavior* target = NearestEnemy(hero.center, DistanceFrom::Position)) {
    aim = DirectionTo(hero.center, target->Center());
  } else {
    aim = Engine::Random::OnUnitCircle();
  }
  Engine::Transform& transform = fireball->GetGameObject().GetTransform();
  transform.SetPosition({hero.center.x, hero.center.y, 0.0f});
  // Up is +y, so the turn is measured from it. A zero aim (an enemy on the
  // hero's centre) keeps straight up.
  transform.SetRotation(aim.SqrMagnitude() > 0.0f ? std::atan2(-aim.x, aim.y) * RADIANS_TO_DEGREES : 0.0f);
  fireball->Size = level.ProjectileSize();
  // Hero damage is not included here; the projectile multiplies it in when it bursts.
  fireball->DamageMultiplier = level.Damage();
  fireball->ExplosionRadius = level.ExplosionRadius();
  fireball->Lifetime = level.FireballLifetime();
  fireball->Speed = level.Speed();
  fireball->Launch();
  return fireball;
}

}  // namespace Brannoch::Abilities
