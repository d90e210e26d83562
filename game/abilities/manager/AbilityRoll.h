#pragma once
// The level-up roll and the questions it asks of the catalogue: which
// abilities may be offered, how much each is favoured, and the pick of up to
// three distinct cards.
//
// Candidates come in catalogue order. An ability at its last level, or one an
// evolution took away, is never offered; an evolution only once every
// ingredient is held at its required level; a weapon only once held; a new
// active or passive only while its slots are not full. When nothing is
// left, the endgame rewards are offered instead.
#include <cstdint>
#include <vector>

#include "game/abilities/AbilityType.h"

namespace Brannoch::Abilities {

class AbilitiesDatabase;
class AbilityData;
class AbilityHoldings;
class RollDice;

inline constexpr int32_t CARDS_PER_ROLL = 3;
// Player levels (indices) up to this one favour actives.
inline constexpr int32_t LAST_FIRST_LEVEL = 9;

std::vector<AbilityData*> AvailableAbilities(const AbilitiesDatabase& db, const AbilityHoldings& holdings);

// One weight per entry of `available`, computed before any pick.
std::vector<float> RollWeights(const AbilitiesDatabase& db, const AbilityHoldings& holdings,
                               const std::vector<AbilityData*>& available, int32_t level);

// Picks up to `count` distinct entries by weight, renormalising the weights
// that remain before each draw. When the running sum never reaches the draw
// (rounding, or weights that are all zero or not numbers) the pick falls
// back to a uniform choice among what remains.
std::vector<AbilityData*> PickWeighted(std::vector<AbilityData*> available, std::vector<float> weights, int32_t count,
                                       RollDice& dice);

// AvailableAbilities, weighted and picked: the cards of one level-up.
std::vector<AbilityData*> RollAbilities(const AbilitiesDatabase& db, const AbilityHoldings& holdings, int32_t level,
                                        RollDice& dice);

// Up to three weapons that are not evolutions, drawn uniformly.
std::vector<AbilityData*> RollWeaponChoice(const AbilitiesDatabase& db, RollDice& dice);

// True when a held active base ability names `type` among its requirements.
bool IsRequiredForAquiredEvolution(const AbilityHoldings& holdings, AbilityType type);

// Whether some evolution takes `type` together with another ability; `other`
// is that other ability (the first requirement at another position), else
// `type` itself.
bool HasEvolution(const AbilitiesDatabase& db, AbilityType type, AbilityType& other);

}  // namespace Brannoch::Abilities
