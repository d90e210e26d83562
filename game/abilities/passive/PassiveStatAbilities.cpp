/*
 * Adds pierce level by level, with appliedThrough_ marking how far the bonus already reaches.
 */
#include "game/abilities/passive/PassiveStatAbilities.h"

namespace Brannoch {

void PierceAbilityBehavior::Apply(PlayerBehavior& player, const Abilities::PierceAbilityLevel&) {
  const Abilities::PierceAbilityData* data = Data();
  // With the mark at 1, level 3 adds the amounts of 2 and 3; level 1 again adds nothing.
  for (int32_t i = appliedThrough_ + 1; i <= LevelId(); ++i) player.AddPierce(data->GetLevel(i).PierceAmount());
  if (LevelId() > appliedThrough_) appliedThrough_ = LevelId();
}

void PierceAbilityBehavior::Reset(PlayerBehavior& player) {
  player.ResetPierce();
  appliedThrough_ = -1;
}

}  // namespace Brannoch
