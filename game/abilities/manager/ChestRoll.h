#pragma once
// The contents of a chest: a tier (0, 1 or 2 for 1, 3 or 5 rewards) and the
// rewards in the order they are granted. A reward named twice is two levels
// of the same ability. A chest never grants an ability more levels than it
// has left, and counts a new ability once against its slots.
#include <cstdint>
#include <vector>

namespace Brannoch::Abilities {

class AbilitiesDatabase;
class AbilityData;
class AbilityHoldings;
class RollDice;

struct ChestChances {
  float tier5 = 0.0f;  // chance of five rewards where five are possible
  float tier3 = 0.0f;  // chance of three
};

struct ChestContents {
  int32_t tierId = 0;
  std::vector<AbilityData*> available;  // what the chest drew from
  std::vector<AbilityData*> selected;   // the rewards, in grant order
};

// The reward count of a tier id.
int32_t ChestRewardCount(int32_t tierId);

// Nothing selected when nothing is available (a catalogue without endgame
// rewards); the caller opens no chest then.
ChestContents RollChest(const AbilitiesDatabase& db, const AbilityHoldings& holdings, ChestChances chances,
                        RollDice& dice);

}  // namespace Brannoch::Abilities
