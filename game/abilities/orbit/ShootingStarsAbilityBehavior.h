#pragma once
// Shooting stars: a ring of stars opens around the hero, circles for the
// lifetime, closes and hides, and comes back after the rest of the cooldown
// (at least half a second later). A level change starts the cycle afresh:
// the ring out is put away and the radius tween of the old cycle stopped,
// so its close cannot shut the new ring onto the hero.
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/orbit/StarRingAbilityBehavior.h"

namespace Brannoch::Abilities {

class ShootingStarsAbilityBehavior final
    : public StarRingAbilityBehavior<ShootingStarAbilityData, ShootingStartAbilityLevel> {
  ENGINE_COMPONENT(ShootingStarsAbilityBehavior)

 public:
  static constexpr std::string_view POOL_NAME = "Shooting Star Ability Projectile";
  static constexpr float MIN_REST = 0.5f;  // game seconds between a ring hiding and the next

  void SetAbilityLevel(int32_t levelId) override;

 protected:
  std::string_view PoolName() const override { return POOL_NAME; }
  AbilityType StarSource() const override { return AbilityType::ShootingStar; }
  void OnClearing() override;

 private:
  Engine::Routine Cycle();
  Engine::RoutineHandle routine_;
};

}  // namespace Brannoch::Abilities
