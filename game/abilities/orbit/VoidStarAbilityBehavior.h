#pragma once
// Void star (the shooting star evolved): the ring of stars stays for as
// long as the ability is held; each level brings a fresh ring of its count.
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/orbit/StarRingAbilityBehavior.h"

namespace Brannoch::Abilities {

class VoidStarAbilityBehavior final : public StarRingAbilityBehavior<VoidStarAbilityData, VoidStartAbilityLevel> {
  ENGINE_COMPONENT(VoidStarAbilityBehavior)

 public:
  static constexpr std::string_view POOL_NAME = "Void Star Ability Projectile";

  void Init(AbilityData* data, int32_t levelId) override;
  void SetAbilityLevel(int32_t levelId) override;

 protected:
  std::string_view PoolName() const override { return POOL_NAME; }
  AbilityType StarSource() const override { return AbilityType::VoidStar; }
};

}  // namespace Brannoch::Abilities
