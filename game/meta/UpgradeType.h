#pragma once
// The permanent upgrades, stored by value in the save file and in content.
#include <cstdint>

namespace Brannoch {

enum class UpgradeType : int32_t {
  Armor = 0,
  Health = 1,
  Healing = 2,
  Damage = 3,
  Revive = 4,
  AbilityReroll = 5,
};

}  // namespace Brannoch
