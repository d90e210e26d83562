/*
 * Keeps a run's ability levels in a working map that is built from savedAbilities on first use.
 * Reads and edits go to the map alone, so savedAbilities lags behind until Flush copies the map
 * back.
 */
#include "game/save/AbilitiesSave.h"

namespace Brannoch::Save {

void AbilitiesSave::Init() {
  // Replaces an existing map too, so a second Init discards edits that were not flushed.
  abilitiesLevels_.emplace();
  if (!savedAbilities) savedAbilities.emplace();
  // If the saved list names an ability twice, with levels 2 and 1, the map holds it once with
  // level 2.
  for (const AbilitySave& saved : *savedAbilities) abilitiesLevels_->Merge(saved.abilityType, saved.level);
}

std::vector<AbilityType> AbilitiesSave::GetSavedAbilities() {
  EnsureInit();
  std::vector<AbilityType> types;
  types.reserve(abilitiesLevels_->Entries().size());
  for (const auto& entry : abilitiesLevels_->Entries()) types.push_back(entry.first);
  return types;
}

int32_t AbilitiesSave::GetAbilityLevel(AbilityType ability) {
  EnsureInit();
  return abilitiesLevels_->Get(ability);
}

void AbilitiesSave::SetAbilityLevel(AbilityType ability, int32_t level) {
  EnsureInit();
  abilitiesLevels_->Set(ability, level);
}

void AbilitiesSave::RemoveAbility(AbilityType ability) {
  EnsureInit();
  abilitiesLevels_->Remove(ability);
}

void AbilitiesSave::Clear() {
  EnsureInit();
  abilitiesLevels_->Clear();
}

void AbilitiesSave::Flush() {
  // An untouched record has no map yet; loading it first makes Flush write back what was saved.
  EnsureInit();
  std::vector<AbilitySave> entries;
  entries.reserve(abilitiesLevels_->Entries().size());
  for (const auto& [type, level] : abilitiesLevels_->Entries()) entries.push_back({type, level});
  savedAbilities = std::move(entries);
}

}  // namespace Brannoch::Save
