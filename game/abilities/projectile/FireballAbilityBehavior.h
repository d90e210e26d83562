#pragma once
// Fireball: volleys of fireballs from the hero's centre at the closest
// enemy (a random direction when the field is empty), each bursting on
// contact or at the end of its way.
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/projectile/FireballProjectileBehavior.h"
#include "game/abilities/projectile/ProjectileAbilityBehavior.h"

namespace Brannoch::Abilities {

class FireballAbilityBehavior final
    : public ProjectileAbilityBehavior<FireballAbilityData, FireballAbilityLevel, FireballProjectileBehavior> {
  ENGINE_COMPONENT(FireballAbilityBehavior)

 public:
  static constexpr std::string_view POOL_NAME = "Fireball Ability Projectile";
  static constexpr int POOL_SIZE = 6;

  // Places, aims and launches one fireball of `level`; null without a pool.
  FireballProjectileBehavior* SpawnFireball(const FireballAbilityLevel& level);

 protected:
  std::string_view PoolName() const override { return POOL_NAME; }
  int PoolSize() const override { return POOL_SIZE; }
  Engine::Routine Attack() override;
  int32_t VolleyCount(const FireballAbilityLevel& level) const override { return level.ProjectilesCount(); }
  float VolleySpacing(const FireballAbilityLevel& level) const override { return level.TimeBetweenFireballs(); }
  float VolleyCooldown(const FireballAbilityLevel& level) const override { return level.AbilityCooldown(); }
};

}  // namespace Brannoch::Abilities
