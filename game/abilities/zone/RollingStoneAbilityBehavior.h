#pragma once
// Rolling stone: a boulder that roams by the hero and rams enemies.
#include "engine/core/StringHash.h"
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/zone/CompanionAbilityBehavior.h"

namespace Brannoch::Abilities {

class RollingStoneAbilityBehavior final
    : public CompanionAbilityBehavior<RollingStoneAbilityData, RollingStoneAbilityLevel> {
  ENGINE_COMPONENT(RollingStoneAbilityBehavior)

 public:
  static constexpr int32_t LAUNCH_SOUND = Engine::StringHash("Rolling Stone Launch");

 protected:
  int32_t LaunchSound() const override { return LAUNCH_SOUND; }
};

}  // namespace Brannoch::Abilities
