#pragma once
// Lightning amulet: strikes a random enemy in view on the strike cadence;
// those standing around the struck one are shocked by the splash. With no
// enemy in view the bolt still falls, beside the hero, and hurts nobody.
#include <vector>

#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/strike/StrikeAbilityBehavior.h"
#include "game/enemies/EnemyBehavior.h"

namespace Brannoch::Abilities {

class LightningAmuletAbilityBehavior final
    : public StrikeAbilityBehavior<LightningAmuletAbilityData, LightningAmuletAbilityLevel> {
  ENGINE_COMPONENT(LightningAmuletAbilityBehavior)

 public:
  static constexpr std::string_view POOL_NAME = "Lightning ability particle";

  void Strike(const LightningAmuletAbilityLevel& level) override;

 protected:
  std::string_view FlashPoolName() const override { return POOL_NAME; }

 private:
  std::vector<Engine::Ref<Enemy::EnemyBehavior>> splashScratch_;
};

}  // namespace Brannoch::Abilities
