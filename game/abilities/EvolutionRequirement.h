#pragma once
// One gate of an evolved form: the named ability held at a level index of at
// least `requiredAbilityLevel`. On a base active ability the same list names
// the passives the roll favours while that ability is held.
#include <cstdint>

#include "engine/core/Fields.h"
#include "game/abilities/AbilityType.h"

namespace Brannoch::Abilities {

struct EvolutionRequirement {
  // Unset until read, so a requirement whose type could not be read is told
  // apart from one naming the first member of the catalogue.
  static constexpr AbilityType UNSET = static_cast<AbilityType>(-1);

  AbilityType abilityType = UNSET;
  int32_t requiredAbilityLevel = 0;  // a level index, compared with >=
  bool shouldRemoveAfterEvolution = false;

  AbilityType GetAbilityType() const { return abilityType; }
  int32_t RequiredAbilityLevel() const { return requiredAbilityLevel; }
  bool ShouldRemoveAfterEvolution() const { return shouldRemoveAfterEvolution; }

  void Fields(Engine::FieldVisitor& v) {
    v("abilityType", abilityType);
    v("requiredAbilityLevel", requiredAbilityLevel);
    v("shouldRemoveAfterEvolution", shouldRemoveAfterEvolution);
  }
};

}  // namespace Brannoch::Abilities
