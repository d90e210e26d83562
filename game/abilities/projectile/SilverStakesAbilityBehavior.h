#pragma once
// Silver stakes (the ice shard evolved): a ring of stakes that never
// expires, bouncing around the view for as long as the ability is held.
// A new level replaces the stakes with the new level's count, speed, size
// and damage (the stakes of the old level stop first).
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/projectile/IceShardProjectileBehavior.h"
#include "game/abilities/projectile/ProjectileAbilityBehavior.h"

namespace Brannoch::Abilities {

class SilverStakesAbilityBehavior final
    : public ProjectileAbilityBehavior<SilverStakesAbilityData, SilverStakesAbilityLevel, IceShardProjectileBehavior> {
  ENGINE_COMPONENT(SilverStakesAbilityBehavior)

 public:
  static constexpr std::string_view POOL_NAME = "Quick Silver Projectiule";
  static constexpr int POOL_SIZE = 6;

  void SpawnStakes(const SilverStakesAbilityLevel& level);

 protected:
  std::string_view PoolName() const override { return POOL_NAME; }
  int PoolSize() const override { return POOL_SIZE; }
  Engine::Routine Attack() override;
};

}  // namespace Brannoch::Abilities
