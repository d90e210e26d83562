/*
 * Answers by type what the run holds and what evolutions took away, by scanning two lists; the
 * held list stays in order of acquisition, and the first entry of a type is the one that lookups
 * and updates use.
 */
#include "game/abilities/manager/AbilityHoldings.h"

#include <algorithm>

#include "game/abilities/AbilityData.h"

namespace Brannoch::Abilities {

const HeldAbility* AbilityHoldings::Find(AbilityType type) const {
  for (const HeldAbility& held : held_) {
    if (held.data->GetAbilityType() == type) return &held;
  }
  return nullptr;
}

int32_t AbilityHoldings::Level(AbilityType type) const {
  const HeldAbility* held = Find(type);
  return held != nullptr ? held->level : -1;
}

bool AbilityHoldings::IsRemoved(AbilityType type) const {
  return std::find(removed_.begin(), removed_.end(), type) != removed_.end();
}

int32_t AbilityHoldings::ActiveCount() const {
  return static_cast<int32_t>(
      std::count_if(held_.begin(), held_.end(), [](const HeldAbility& h) { return h.data->IsActiveAbility(); }));
}

int32_t AbilityHoldings::PassiveCount() const {
  // Whatever takes no active slot counts as passive: 5 held with 3 active gives 2.
  return static_cast<int32_t>(held_.size()) - ActiveCount();
}

void AbilityHoldings::Add(AbilityData& data, int32_t level) {
  held_.push_back({&data, level});
}

void AbilityHoldings::SetLevel(AbilityType type, int32_t level) {
  for (HeldAbility& held : held_) {
    if (held.data->GetAbilityType() == type) {
      held.level = level;
      return;
    }
  }
}

// Erasing moves later entries down one index, so a list kept parallel to this one must drop the
// same index. A type that is not held is not marked as removed.
void AbilityHoldings::RemoveByEvolution(AbilityType type) {
  const auto it = std::find_if(held_.begin(), held_.end(),
                               [type](const HeldAbility& h) { return h.data->GetAbilityType() == type; });
  if (it == held_.end()) return;
  held_.erase(it);
  removed_.push_back(type);
}

}  // namespace Brannoch::Abilities
