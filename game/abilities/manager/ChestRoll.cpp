/*
 * Draws a chest's rewards one level at a time from the abilities on offer. RollChest turns the
 * offer into a table of levels left, lets their sum limit the tier, then draws uniformly, removing
 * entries as they run out or as slots fill. The tier is settled last, lowered to fit what was
 * really drawn. Holdings are only read here, so slots taken within the chest are tracked in local
 * counts.
 */
#include "game/abilities/manager/ChestRoll.h"

#include <algorithm>
#include <cstddef>

#include "game/abilities/AbilitiesDatabase.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/manager/AbilityHoldings.h"
#include "game/abilities/manager/AbilityRoll.h"
#include "game/abilities/manager/RollDice.h"

namespace Brannoch::Abilities {

namespace {

struct TableEntry {
  AbilityData* data;
  int32_t remaining;
};

// The three-reward chance gets its own draw once the five-reward draw fails. With chances 0.1 and
// 0.3 and five or more levels left, that gives about 10% five, 27% three (0.9 x 0.3) and 63% one.
int32_t ChooseTier(int32_t total, ChestChances chances, RollDice& dice) {
  if (total >= 5) {
    if (dice.Value() < chances.tier5) return 2;
    return dice.Value() < chances.tier3 ? 1 : 0;
  }
  if (total >= 3) return dice.Value() < chances.tier3 ? 1 : 0;
  return 0;
}

bool Contains(const std::vector<AbilityData*>& list, const AbilityData* data) {
  return std::find(list.begin(), list.end(), data) != list.end();
}

// Once the new abilities chosen so far fill a kind's slots, no other new
// ability of that kind may come out of this chest.
void CloseNewOfKind(std::vector<TableEntry>& table, bool active, const AbilityHoldings& holdings,
                    const std::vector<AbilityData*>& selected) {
  // Held or already selected abilities stay, since a further level of them takes no new slot.
  std::erase_if(table, [&](const TableEntry& e) {
    return e.data->IsActiveAbility() == active && !holdings.IsHeld(e.data->GetAbilityType()) &&
           !Contains(selected, e.data);
  });
}

}  // namespace

int32_t ChestRewardCount(int32_t tierId) {
  return tierId >= 2 ? 5 : tierId == 1 ? 3 : 1;
}

ChestContents RollChest(const AbilitiesDatabase& db, const AbilityHoldings& holdings, ChestChances chances,
                        RollDice& dice) {
  ChestContents chest;
  chest.available = AvailableAbilities(db, holdings);
  if (chest.available.empty()) return chest;

  std::vector<TableEntry> table;
  int32_t total = 0;
  for (AbilityData* data : chest.available) {
    // Level is an index: with 5 levels and index 2 held, 5 - 1 - 2 leaves 2.
    const int32_t remaining = data->LevelsCount() - 1 - holdings.Level(data->GetAbilityType());
    table.push_back({data, remaining});
    total += std::max(remaining, 0);
  }
  chest.tierId = ChooseTier(total, chances, dice);

  int32_t actives = holdings.ActiveCount();
  int32_t passives = holdings.PassiveCount();
  const int32_t rewards = ChestRewardCount(chest.tierId);
  for (int32_t pass = 0; pass < rewards && !table.empty(); ++pass) {
    const int32_t n = static_cast<int32_t>(table.size());
    const int32_t drawn = dice.Range(n);
    // A draw outside the table, possible with scripted dice, falls to the first entry.
    const size_t index = static_cast<size_t>(drawn >= 0 && drawn < n ? drawn : 0);
    AbilityData* data = table[index].data;
    if (--table[index].remaining <= 0) table.erase(table.begin() + static_cast<std::ptrdiff_t>(index));

    // Must be read before the push below, which would make every reward look repeated. Evolutions
    // never count against the slots here.
    const bool first = !Contains(chest.selected, data) && !data->IsEvolution();
    chest.selected.push_back(data);
    if (!first || holdings.IsHeld(data->GetAbilityType())) continue;
    if (data->IsActiveAbility()) {
      if (++actives == db.ActiveAbilitiesCapacity()) CloseNewOfKind(table, true, holdings, chest.selected);
    } else {
      if (++passives == db.PassiveAbilitiesCapacity()) CloseNewOfKind(table, false, holdings, chest.selected);
    }
  }

  // Four rewards drawn at tier 2 fall to tier 1, and the resize then drops the fourth. Taking the
  // smaller size keeps the resize from adding null rewards.
  while (chest.tierId > 0 && static_cast<int32_t>(chest.selected.size()) < ChestRewardCount(chest.tierId)) {
    --chest.tierId;
  }
  chest.selected.resize(std::min(chest.selected.size(), static_cast<size_t>(ChestRewardCount(chest.tierId))));
  return chest;
}

}  // namespace Brannoch::Abilities
