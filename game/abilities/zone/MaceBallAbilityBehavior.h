#pragma once
// Mace ball (the rolling stone evolved): a bigger, spiked companion.
#include "engine/core/StringHash.h"
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/zone/CompanionAbilityBehavior.h"

namespace Brannoch::Abilities {

class MaceBallAbilityBehavior final : public CompanionAbilityBehavior<MaceBallAbilityData, MaceBallAbilityLevel> {
  ENGINE_COMPONENT(MaceBallAbilityBehavior)

 public:
  static constexpr int32_t LAUNCH_SOUND = Engine::StringHash("Mace Ball Launch");

 protected:
  int32_t LaunchSound() const override { return LAUNCH_SOUND; }
};

}  // namespace Brannoch::Abilities
