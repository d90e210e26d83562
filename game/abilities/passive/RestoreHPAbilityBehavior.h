#pragma once
// Heals a share of the player's health at once and then again after every
// cooldown (the level's cooldown x the player's cooldown multiplier, read
// afresh each time, in game time, so it stands still while the game is
// stopped). A level-up changes the numbers of the next pass only.
#include "engine/core/Behaviour.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/AbilityDataKinds.h"

namespace Brannoch {

class RestoreHPAbilityBehavior final
    : public AbilityBehavior<Abilities::RestoreHPAbilityData, Abilities::RestoreHPAbilityLevel> {
  ENGINE_COMPONENT(RestoreHPAbilityBehavior)

 public:
  // A pass never waits less than this many game seconds, so a tiny cooldown
  // heals once a frame at most instead of spinning.
  static constexpr float MIN_WAIT = 0.05f;

  void Init(Abilities::AbilityData* data, int32_t levelId) override;
  void Clear() override;

 private:
  Engine::Routine HealRoutine();
  Engine::RoutineHandle routine_;
};

}  // namespace Brannoch
