#pragma once
// The windows the ability manager opens: the ability cards (a level-up or
// the weapon choice) and the chest. The game screen provides them in its
// world's services; without it the manager holds the cards itself (see
// AbilityManager.h) and grants a chest at once.
#include <cstdint>
#include <vector>

namespace Brannoch::Abilities {

class AbilityData;

class IAbilityWindows {
 public:
  virtual ~IAbilityWindows() = default;
  // `isLevelUp` false is the weapon choice. The window grants the chosen
  // card through AbilityManager::ChooseAbility.
  virtual void ShowAbilitiesPanel(const std::vector<AbilityData*>& abilities, bool isLevelUp) = 0;
  // The rewards are granted already; the window only shows them.
  virtual void ShowChestWindow(int32_t tierId, const std::vector<AbilityData*>& available,
                               const std::vector<AbilityData*>& selected) = 0;
};

}  // namespace Brannoch::Abilities
