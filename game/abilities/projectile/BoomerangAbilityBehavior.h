#pragma once
// Boomerang: once an enemy comes within reach, a volley of boomerangs from
// where the hero stood towards it, the volley cut short when the target
// dies or walks out of reach; then the rest of the cooldown.
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/common/PlayerAttackAnimation.h"
#include "game/abilities/projectile/BoomerangProjectileBehavior.h"
#include "game/abilities/projectile/ProjectileAbilityBehavior.h"

namespace Brannoch::Abilities {

class BoomerangAbilityBehavior final
    : public ProjectileAbilityBehavior<BoomerangAbilityData, BoomerangAbilityLevel, BoomerangProjectileBehavior> {
  ENGINE_COMPONENT(BoomerangAbilityBehavior)

 public:
  static constexpr std::string_view POOL_NAME = "Boomerang Ability Projectile";
  static constexpr int POOL_SIZE = 5;

  float attackRange = 8.0f;  // world units
  float attackAnimDelay = PlayerAttackAnimation::DEFAULT_DELAY;

  void Fields(Engine::FieldVisitor& v) override;
  BoomerangProjectileBehavior* SpawnBoomerang(const BoomerangAbilityLevel& level, Engine::Vec2 anchor,
                                              Engine::Vec2 direction);

 protected:
  std::string_view PoolName() const override { return POOL_NAME; }
  int PoolSize() const override { return POOL_SIZE; }
  Engine::Routine Attack() override;

 private:
  PlayerAttackAnimation animation_;
};

}  // namespace Brannoch::Abilities
