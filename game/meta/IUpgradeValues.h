#pragma once
// What the run reads of the permanent upgrades: whether one is bought and its
// current value (a multiplier for Damage and Armor, points for Health and
// Healing). The upgrades service registers itself under this interface in its
// world's service table; without one nothing counts as bought, so a run in a
// bare test world plays with the character's own numbers.
#include "engine/scene/CurrentService.h"
#include "game/meta/UpgradeType.h"

namespace Brannoch {

class IUpgradeValues {
 public:
  virtual ~IUpgradeValues() = default;
  virtual bool IsUpgradeAquired(UpgradeType type) const = 0;
  // The value of the bought level; meaningless when not acquired.
  virtual float GetUpgadeValue(UpgradeType type) const = 0;
};

// The current world's upgrades, or null.
inline IUpgradeValues* FindUpgradeValues() {
  return Engine::FindCurrentService<IUpgradeValues>();
}

}  // namespace Brannoch
