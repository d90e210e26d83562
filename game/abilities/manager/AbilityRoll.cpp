/*
 * Decides which abilities can be offered and draws them, reading the catalogue and the holdings
 * and changing neither. A level-up goes from AvailableAbilities through RollWeights to
 * PickWeighted, with the abilities and their weights in two lists matched by index. The weapon
 * choice skips weights and holdings and draws evenly. All chance comes from the dice passed in, so
 * the same dice results on the same input give the same cards.
 */
#include "game/abilities/manager/AbilityRoll.h"

#include <cmath>
#include <cstddef>

#include "game/abilities/AbilitiesDatabase.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/manager/AbilityHoldings.h"
#include "game/abilities/manager/RollDice.h"

namespace Brannoch::Abilities {

namespace {

// An ingredient that is not held has level -1 and fails even a required level of 0; a held level
// equal to the required one is enough.
bool RequirementsHeld(const AbilityData& evolution, const AbilityHoldings& holdings) {
  for (const EvolutionRequirement& requirement : evolution.EvolutionRequirements()) {
    const int32_t level = holdings.Level(requirement.GetAbilityType());
    if (level < 0 || level < requirement.RequiredAbilityLevel()) return false;
  }
  return true;
}

template <class T>
void EraseAt(std::vector<T>& list, size_t index) {
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace

std::vector<AbilityData*> AvailableAbilities(const AbilitiesDatabase& db, const AbilityHoldings& holdings) {
  const int32_t actives = holdings.ActiveCount();
  const int32_t passives = holdings.PassiveCount();
  std::vector<AbilityData*> kept;
  for (int32_t i = 0; i < db.AbilitiesCount(); ++i) {
    AbilityData* data = db.GetAbility(i);
    if (data->IsEndgameAbility()) continue;
    const AbilityType type = data->GetAbilityType();
    const int32_t level = holdings.Level(type);
    // Levels are indices, so with 5 levels a held 4 is the last and drops out, while -1 for not
    // held passes. Types taken by an evolution stay out as well.
    if (level >= data->LevelsCount() - 1 || holdings.IsRemoved(type)) continue;
    if (data->IsEvolution()) {
      // Capacities do not hold back an evolution: it takes its ingredients' place.
      if (RequirementsHeld(*data, holdings)) kept.push_back(data);
      continue;
    }
    const bool held = level >= 0;
    // An unheld weapon that is no evolution is not a level-up card; a held one still gets its
    // upgrades.
    if (data->IsWeaponAbility() && !held) continue;
    // Only a new ability needs a slot: with a capacity of 6, 5 held leave room and 6 do not.
    const bool slotFree =
        data->IsActiveAbility() ? actives < db.ActiveAbilitiesCapacity() : passives < db.PassiveAbilitiesCapacity();
    if (held || slotFree) kept.push_back(data);
  }
  if (!kept.empty()) return kept;
  // Endgame rewards come in only when nothing above qualified, and no level or slot holds them
  // back.
  for (int32_t i = 0; i < db.AbilitiesCount(); ++i) {
    if (db.GetAbility(i)->IsEndgameAbility()) kept.push_back(db.GetAbility(i));
  }
  return kept;
}

std::vector<float> RollWeights(const AbilitiesDatabase& db, const AbilityHoldings& holdings,
                               const std::vector<AbilityData*>& available, int32_t level) {
  const int32_t actives = holdings.ActiveCount();
  const int32_t passives = holdings.PassiveCount();
  std::vector<float> weights;
  weights.reserve(available.size());
  for (const AbilityData* data : available) {
    // Multipliers stack on a base of 1. If held gives 2 and the smaller group 1.5, a held active
    // that is no evolution, past the first levels and with fewer actives than passives, weighs 3.
    // Equal counts favour neither group.
    float weight = holdings.IsHeld(data->GetAbilityType()) ? db.AquiredAbilityWeightMultiplier() : 1.0f;
    if (data->IsActiveAbility()) {
      if (level <= LAST_FIRST_LEVEL) weight *= db.FirstLevelsActiveAbilityWeightMultiplier();
      if (actives < passives) weight *= db.LessAbilitiesOfTypeWeightMultiplier();
      if (data->IsEvolution()) weight *= db.EvolutionAbilityWeightMultiplier();
    } else {
      if (IsRequiredForAquiredEvolution(holdings, data->GetAbilityType())) {
        weight *= db.RequiredForEvolutionWeightMultiplier();
      }
      if (passives < actives) weight *= db.LessAbilitiesOfTypeWeightMultiplier();
    }
    weights.push_back(weight);
  }
  return weights;
}

std::vector<AbilityData*> PickWeighted(std::vector<AbilityData*> available, std::vector<float> weights, int32_t count,
                                       RollDice& dice) {
  std::vector<AbilityData*> picked;
  weights.resize(available.size(), 0.0f);
  while (!available.empty() && static_cast<int32_t>(picked.size()) < count) {
    float sum = 0.0f;
    for (const float w : weights) sum += w;
    size_t chosen = available.size();
    // A sum of zero or one that is not a number can choose nothing by
    // weight; dividing by it would only spread not-a-numbers.
    if (std::isfinite(sum) && sum > 0.0f) {
      for (float& w : weights) w /= sum;
      const float r = dice.Value();
      float running = 0.0f;
      // Weights 1, 1 and 2 become 0.25, 0.25 and 0.5; a draw of 0.4 passes the first and stops at
      // the running total 0.5, the second. If rounding leaves the total just under a draw near 1,
      // none is chosen and the even draw below takes over.
      for (size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        if (r <= running) {
          chosen = i;
          break;
        }
      }
    }
    if (chosen == available.size()) {
      const int32_t n = static_cast<int32_t>(available.size());
      const int32_t drawn = dice.Range(n);
      chosen = static_cast<size_t>(drawn >= 0 && drawn < n ? drawn : 0);
    }
    picked.push_back(available[chosen]);
    // Erasing the same index from both lists keeps them matched and stops an entry from being
    // picked twice; the next round divides the remaining weights by their new sum.
    EraseAt(available, chosen);
    EraseAt(weights, chosen);
  }
  return picked;
}

std::vector<AbilityData*> RollAbilities(const AbilitiesDatabase& db, const AbilityHoldings& holdings, int32_t level,
                                        RollDice& dice) {
  std::vector<AbilityData*> available = AvailableAbilities(db, holdings);
  std::vector<float> weights = RollWeights(db, holdings, available, level);
  return PickWeighted(std::move(available), std::move(weights), CARDS_PER_ROLL, dice);
}

std::vector<AbilityData*> RollWeaponChoice(const AbilitiesDatabase& db, RollDice& dice) {
  std::vector<AbilityData*> weapons;
  for (int32_t i = 0; i < db.AbilitiesCount(); ++i) {
    AbilityData* data = db.GetAbility(i);
    if (data->IsWeaponAbility() && !data->IsEvolution()) weapons.push_back(data);
  }
  std::vector<AbilityData*> offer;
  while (!weapons.empty() && static_cast<int32_t>(offer.size()) < CARDS_PER_ROLL) {
    const int32_t n = static_cast<int32_t>(weapons.size());
    const int32_t drawn = dice.Range(n);
    const size_t index = static_cast<size_t>(drawn >= 0 && drawn < n ? drawn : 0);
    offer.push_back(weapons[index]);
    EraseAt(weapons, index);
  }
  return offer;
}

// Evolutions themselves are passed over: what counts is the requirement list carried by a held
// active ability that is not an evolution.
bool IsRequiredForAquiredEvolution(const AbilityHoldings& holdings, AbilityType type) {
  for (const HeldAbility& held : holdings.Held()) {
    if (!held.data->IsActiveAbility() || held.data->IsEvolution()) continue;
    for (const EvolutionRequirement& requirement : held.data->EvolutionRequirements()) {
      if (requirement.GetAbilityType() == type) return true;
    }
  }
  return false;
}

// For an evolution with two ingredients, asking for one gives the other. One with a single
// requirement has no partner to report, so the search goes on; the first match in catalogue order
// wins.
bool HasEvolution(const AbilitiesDatabase& db, AbilityType type, AbilityType& other) {
  other = type;
  for (int32_t i = 0; i < db.AbilitiesCount(); ++i) {
    const AbilityData* data = db.GetAbility(i);
    if (!data->IsEvolution()) continue;
    const std::vector<EvolutionRequirement>& requirements = data->EvolutionRequirements();
    for (size_t r = 0; r < requirements.size(); ++r) {
      if (requirements[r].GetAbilityType() != type) continue;
      for (size_t o = 0; o < requirements.size(); ++o) {
        if (o == r) continue;
        other = requirements[o].GetAbilityType();
        return true;
      }
      break;  // the first requirement naming `type` decides for this evolution
    }
  }
  return false;
}

}  // namespace Brannoch::Abilities
