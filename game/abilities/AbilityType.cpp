/*
 * Turns an ability number back into its name by scanning the name table; a number without an entry
 * counts as unknown.
 */
#include "game/abilities/AbilityType.h"

namespace Brannoch {

std::string_view AbilityTypeName(AbilityType type) {
  for (const auto& [name, value] : Engine::EnumNames<AbilityType>::VALUES) {
    if (value == static_cast<int32_t>(type)) return name;
  }
  return {};
}

bool IsKnownAbilityType(AbilityType type) {
  return !AbilityTypeName(type).empty();
}

}  // namespace Brannoch
