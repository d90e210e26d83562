#pragma once
// What a card gives, as the run's card probe tells it: the same answer from
// the manager's own offer and from the level-up window's.
#include "game/core/RunProbes.h"

namespace Brannoch::Abilities {

class AbilityData;

// Passive for no card.
CardKind CardKindOf(const AbilityData* card);

}  // namespace Brannoch::Abilities
