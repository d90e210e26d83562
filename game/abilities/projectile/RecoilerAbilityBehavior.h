/*
 * Ties the recoiler blades to the shared projectile base, which prepares the pool and restarts the
 * attack on a level change, while this class supplies the pool's name and size and its own attack
 * loop in place of the shared volley.
 */
#pragma once
// Recoiler (the boomerang evolved): every cooldown two blades leave the
// hero back to back and spiral outwards.
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/common/PlayerAttackAnimation.h"
#include "game/abilities/projectile/ProjectileAbilityBehavior.h"
#include "game/abilities/projectile/RecoilerProjectileBehavior.h"

namespace Brannoch::Abilities {

class RecoilerAbilityBehavior final
    : public ProjectileAbilityBehavior<RecoilerAbilityData, RecoilerAbilityLevel, RecoilerProjectileBehavior> {
  ENGINE_COMPONENT(RecoilerAbilityBehavior)

 public:
  static constexpr std::string_view POOL_NAME = "Recoiler Ability Projectile";
  // A throw uses two blades, so 5 covers two pairs in flight with one over.
  static constexpr int POOL_SIZE = 5;

  float attackAnimDelay = PlayerAttackAnimation::DEFAULT_DELAY;

  void Fields(Engine::FieldVisitor& v) override;
  void SpawnPair(const RecoilerAbilityLevel& level);

 protected:
  std::string_view PoolName() const override { return POOL_NAME; }
  int PoolSize() const override { return POOL_SIZE; }
  Engine::Routine Attack() override;

 private:
  PlayerAttackAnimation animation_;
};

}  // namespace Brannoch::Abilities
