#pragma once
// The rewards handed out once nothing else is left to offer. They act each
// time a level is applied: on acquisition, and each time they are chosen
// again (the manager passes the same level again). There is nothing to undo.
#include <cstdint>

#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/AbilityDataKinds.h"

namespace Brannoch {

// Restores a share of the player's health.
class HealEndgameAbilityBehavior final
    : public AbilityBehavior<Abilities::HealEndgameAbilityData, Abilities::HealEndgameAbilityLevel> {
  ENGINE_COMPONENT(HealEndgameAbilityBehavior)

 public:
  void SetAbilityLevel(int32_t levelId) override;
};

// Deposits gold x the player's gold multiplier into the run's gold.
class GoldEndgameAbilityBehavior final
    : public AbilityBehavior<Abilities::GoldEndgameAbilityData, Abilities::GoldEndgameAbilityLevel> {
  ENGINE_COMPONENT(GoldEndgameAbilityBehavior)

 public:
  void SetAbilityLevel(int32_t levelId) override;

  // `gold` x `multiplier`, to the nearest whole coin with halves to the even
  // one (42.5 -> 42, 43.5 -> 44), saturated into the int32 range.
  static int32_t RewardAmount(int32_t gold, float multiplier);
};

}  // namespace Brannoch
