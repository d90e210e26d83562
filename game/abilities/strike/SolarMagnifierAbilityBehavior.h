#pragma once
// Solar magnifier: volleys of sun rays, each set on a random enemy in view
// (beside the hero when none is), burning it over time. A level change
// takes the live rays away and starts the volley afresh.
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/projectile/ProjectileAbilityBehavior.h"
#include "game/abilities/strike/SunRayProjectileBehavior.h"

namespace Brannoch::Abilities {

class SolarMagnifierAbilityBehavior final
    : public ProjectileAbilityBehavior<SolarMagnifierAbilityData, SolarMagnifierAbilityLevel,
                                       SunRayProjectileBehavior> {
  ENGINE_COMPONENT(SolarMagnifierAbilityBehavior)

 public:
  static constexpr std::string_view POOL_NAME = "Sun Ray Ability Projectile";
  static constexpr int POOL_SIZE = 5;
  static constexpr float SAFE_DAMAGE_RATE = 1.0f;  // ticks per second for a rate that is no number above 0

  void SetAbilityLevel(int32_t levelId) override;
  // Sets one ray of `level` on a random enemy in view; null without a pool.
  SunRayProjectileBehavior* SpawnRay(const SolarMagnifierAbilityLevel& level);

  // Seconds between two ticks of a ray burning `damageRate` times a second.
  static float DamageIntervalOf(float damageRate);

 protected:
  std::string_view PoolName() const override { return POOL_NAME; }
  int PoolSize() const override { return POOL_SIZE; }
  Engine::Routine Attack() override;
  int32_t VolleyCount(const SolarMagnifierAbilityLevel& level) const override { return level.ProjectileCount(); }
  float VolleySpacing(const SolarMagnifierAbilityLevel& level) const override { return level.TimeBetweenProjectiles(); }
  float VolleyCooldown(const SolarMagnifierAbilityLevel& level) const override { return level.AbilityCooldown(); }
};

}  // namespace Brannoch::Abilities
