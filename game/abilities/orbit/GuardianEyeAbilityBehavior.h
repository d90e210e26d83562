#pragma once
// Guardian eye: a circle around the hero that hurts every enemy inside it,
// on entry and then once per effective damage cooldown.
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/orbit/AuraAbilityBehavior.h"

namespace Brannoch::Abilities {

class GuardianEyeAbilityBehavior final : public AuraAbilityBehavior<GuardianEyeAbilityData, GuardianEyeAbilityLevel> {
  ENGINE_COMPONENT(GuardianEyeAbilityBehavior)

 protected:
  AbilityType AuraSource() const override { return AbilityType::GuardianEye; }
  int32_t SoundHash() const override { return Engine::StringHash("Guardian Eye"); }
};

}  // namespace Brannoch::Abilities
