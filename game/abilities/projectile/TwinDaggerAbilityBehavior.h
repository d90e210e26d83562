#pragma once
// Twin daggers (the flying dagger evolved): every cooldown a ring of plain
// player projectiles, evenly spaced from straight up counter-clockwise,
// knocking back what they hit. Their speed, lifetime and pierce are the
// projectile template's own.
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/common/PlayerAttackAnimation.h"
#include "game/abilities/projectile/ProjectileAbilityBehavior.h"
#include "game/player/SimplePlayerProjectileBehavior.h"

namespace Brannoch::Abilities {

class TwinDaggerAbilityBehavior final
    : public ProjectileAbilityBehavior<TwinDaggerAbilityData, TwinDaggerAbilityLevel, SimplePlayerProjectileBehavior> {
  ENGINE_COMPONENT(TwinDaggerAbilityBehavior)

 public:
  static constexpr std::string_view POOL_NAME = "Twin Dagger Ability Projectile";
  static constexpr int POOL_SIZE = 5;

  float attackAnimDelay = PlayerAttackAnimation::DEFAULT_DELAY;

  void Fields(Engine::FieldVisitor& v) override;
  void SpawnRing(const TwinDaggerAbilityLevel& level);

 protected:
  std::string_view PoolName() const override { return POOL_NAME; }
  int PoolSize() const override { return POOL_SIZE; }
  Engine::Routine Attack() override;

 private:
  PlayerAttackAnimation animation_;
};

}  // namespace Brannoch::Abilities
