#pragma once
// Abilities a run is started with beside the hero's own, put in the world's
// services before the game scene starts (the tool's `run --abilities`).
// Each is held at its first level; a run resumed from a record with
// abilities in it keeps the record instead.
#include <vector>

#include "game/abilities/AbilityType.h"

namespace Brannoch::Abilities {

struct RunStartingAbilities {
  std::vector<AbilityType> types;
};

}  // namespace Brannoch::Abilities
