#pragma once
// Lunar projector (the solar magnifier evolved): every cooldown a ring of
// eclipse rays leaves the hero, evenly spaced from straight up, and spirals
// out. A level change takes the live rays away and starts afresh.
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/projectile/ProjectileAbilityBehavior.h"
#include "game/abilities/strike/EclipseRayProjectileBehavior.h"

namespace Brannoch::Abilities {

class LunarProjectorAbilityBehavior final
    : public ProjectileAbilityBehavior<LunarProjectorAbilityData, LunarProjectorAbilityLevel,
                                       EclipseRayProjectileBehavior> {
  ENGINE_COMPONENT(LunarProjectorAbilityBehavior)

 public:
  static constexpr std::string_view POOL_NAME = "Eclipse Ray Ability Projectile";
  static constexpr int POOL_SIZE = 5;

  void SpawnRing(const LunarProjectorAbilityLevel& level);

 protected:
  std::string_view PoolName() const override { return POOL_NAME; }
  int PoolSize() const override { return POOL_SIZE; }
  Engine::Routine Attack() override;
};

}  // namespace Brannoch::Abilities
