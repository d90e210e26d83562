/*
 * Declares the dagger ability as a set of answers for the shared projectile ability base: pool
 * name and size, and the count, spacing and cooldown of a volley, all read from the current level.
 * Attack supplies the routine, and SpawnDagger makes each single throw.
 */
#pragma once
// Flying daggers: volleys of daggers thrown at the nearest enemy within
// reach, or, with none near, up into a cone above the hero.
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/common/PlayerAttackAnimation.h"
#include "game/abilities/projectile/FlyingDaggerProjectileBehavior.h"
#include "game/abilities/projectile/ProjectileAbilityBehavior.h"

namespace Brannoch::Abilities {

class FlyingDaggerAbilityBehavior final
    : public ProjectileAbilityBehavior<FlyingDaggerAbilityData, FlyingDaggerAbilityLevel,
                                       FlyingDaggerProjectileBehavior> {
  ENGINE_COMPONENT(FlyingDaggerAbilityBehavior)

 public:
  static constexpr std::string_view POOL_NAME = "Flying Dagger Ability Projectile";
  static constexpr int POOL_SIZE = 5;

  // Measured from the hero's centre to the enemy's centre; beyond it an enemy is ignored and the
  // dagger goes into the upward cone.
  float searchRadius = 12.0f;  // world units
  float attackAnimDelay = PlayerAttackAnimation::DEFAULT_DELAY;

  void Fields(Engine::FieldVisitor& v) override;
  // Throws one dagger from the hero's present position; returns null when the pool has none to
  // give.
  FlyingDaggerProjectileBehavior* SpawnDagger(const FlyingDaggerAbilityLevel& level);

 protected:
  std::string_view PoolName() const override { return POOL_NAME; }
  int PoolSize() const override { return POOL_SIZE; }
  Engine::Routine Attack() override;
  int32_t VolleyCount(const FlyingDaggerAbilityLevel& level) const override { return level.ProjectileCount(); }
  float VolleySpacing(const FlyingDaggerAbilityLevel& level) const override { return level.TimeBetweenProjectiles(); }
  float VolleyCooldown(const FlyingDaggerAbilityLevel& level) const override { return level.AbilityCooldown(); }

 private:
  PlayerAttackAnimation animation_;
};

}  // namespace Brannoch::Abilities
