/*
 * Runs the boomerang attack as an endless coroutine: find an enemy in reach, throw a volley one
 * boomerang at a time, then wait out what is left of the cooldown. Start point and direction are
 * fixed when the target is found, so the whole volley follows one line even if hero or target
 * moves meanwhile. SpawnBoomerang does each throw, filling a pooled projectile from the level and
 * launching it.
 */
#include "game/abilities/projectile/BoomerangAbilityBehavior.h"

#include "game/abilities/common/EnemyQueries.h"
#include "game/enemies/EnemyBehavior.h"

namespace Brannoch::Abilities {

void BoomerangAbilityBehavior::Fields(Engine::FieldVisitor& v) {
  ProjectileAbilityBehavior::Fields(v);
  v("attackRange", attackRange);
  v("attackAnimDelay", attackAnimDelay);
}

Engine::Routine BoomerangAbilityBehavior::Attack() {
  while (true) {
    const BoomerangAbilityLevel* level = AbilityLevel();
    const HeroStats hero = HeroStats::Read();
    Enemy::EnemyBehavior* found =
        level != nullptr ? NearestEnemy(hero.center, DistanceFrom::Position, attackRange) : nullptr;
    if (found == nullptr) {
      co_await Engine::NextFrame{};
      continue;
    }
    // Kept as a Ref and looked up again before each throw, because the enemy may be gone after a
    // wait.
    const Engine::Ref<Enemy::EnemyBehavior> target = found;
    const Engine::Vec2 anchor = hero.center;
    const Engine::Vec2 direction = DirectionTo(anchor, found->Position2D());
    const float spacing = level->TimeBetweenProjectiles() * hero.cooldownMultiplier;
    const float rangeSquared = attackRange * attackRange;
    int32_t thrown = 0;
    for (int32_t i = 0; i < level->ProjectileCount(); ++i) {
      const Enemy::EnemyBehavior* still = target.Get();
      if (still == nullptr || !still->IsAlive()) break;
      // Reach is measured from where the hero stands now, not from the anchor, so walking away
      // also ends the volley.
      if ((still->Position2D() - HeroStats::Read().center).SqrMagnitude() > rangeSquared) break;
      SpawnBoomerang(*level, anchor, direction);
      ++thrown;
      co_await Engine::WaitForSeconds{spacing};
    }
    // The wait after the last throw counts as volley time: with a cooldown of 3 s and 5 boomerangs
    // 0.2 s apart, 1 s is taken off and 2 s remain.
    const float rest = level->AbilityCooldown() * HeroStats::Read().cooldownMultiplier -
                       spacing * static_cast<float>(level->ProjectileCount());
    if (rest > 0.0f) {
      co_await Engine::WaitForSeconds{rest};
    } else if (thrown == 0) {
      co_await Engine::NextFrame{};  // a search that threw nothing must not spin within the frame
    }
  }
}

BoomerangProjectileBehavior* BoomerangAbilityBehavior::SpawnBoomerang(const BoomerangAbilityLevel& level,
                                                                      Engine::Vec2 anchor, Engine::Vec2 direction) {
  BoomerangProjectileBehavior* boomerang = Projectiles().Take();
  if (boomerang == nullptr) return nullptr;
  // Launch reads distance, lifetime and size, so they must be set before it is called.
  boomerang->DamageMultiplier = level.Damage();
  boomerang->ProjectileTravelDistance = level.ProjectileTravelDistance();
  boomerang->ProjectileLifetime = level.ProjectileLifetime();
  boomerang->Size = level.ProjectileSize();
  animation_.Play(PlayerAttackAnimation::FacingOf(direction, HeroStats::Read().lookDirection), false, attackAnimDelay);
  boomerang->Launch(anchor, direction);
  return boomerang;
}

}  // namespace Brannoch::Abilities
