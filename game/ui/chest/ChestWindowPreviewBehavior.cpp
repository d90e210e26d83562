/*
 * Plays the chest window in a loop. Start opens it once and subscribes to its closed event; each
 * close schedules Open again, and a negative reopenDelay counts as zero. Open gathers the
 * abilities that have an icon, picks the rewards from them and does nothing if the window, the
 * database or every icon is missing.
 */
#include "game/ui/chest/ChestWindowPreviewBehavior.h"

#include <algorithm>
#include <vector>

#include "game/abilities/AbilityData.h"
#include "game/services/easing/EasingManager.h"

namespace Brannoch::UI {

void ChestWindowPreviewBehavior::Start() {
  if (ChestWindowBehavior* window = chestWindow.Get()) {
    closedHandle_ = window->OnClosed.Add([this] {
      reopen_ = Easing::EasingManager::DoAfter(
          *this, std::max(reopenDelay, 0.0f), [this] { Open(); }, true);
    });
  }
  Open();
}

void ChestWindowPreviewBehavior::OnDestroy() {
  if (ChestWindowBehavior* window = chestWindow.Get()) window->OnClosed.Remove(closedHandle_);
}

void ChestWindowPreviewBehavior::Open() {
  ChestWindowBehavior* window = chestWindow.Get();
  const Abilities::AbilitiesDatabase* db = abilitiesDatabase.Get();
  if (window == nullptr || db == nullptr) return;
  std::vector<Abilities::AbilityData*> withIcons;
  for (int32_t i = 0; i < db->AbilitiesCount(); ++i) {
    Abilities::AbilityData* ability = db->GetAbility(i);
    if (ability != nullptr && !ability->Icon().empty()) withIcons.push_back(ability);
  }
  if (withIcons.empty()) return;
  const int32_t tier = std::clamp(tierId, 0, CHEST_TIER_COUNT - 1);
  const size_t count = static_cast<size_t>(tier == 0 ? 1 : tier == 1 ? 3 : 5);
  std::vector<Abilities::AbilityData*> selected;
  for (size_t i = 0; i < count; ++i) {
    // The modulo wraps around the list, so rewards repeat when there are too few. With 4 usable
    // abilities, firstAbility 3 and tier 2, the five picks are 3, 0, 1, 2, 3.
    selected.push_back(withIcons[(static_cast<size_t>(std::max(firstAbility, 0)) + i) % withIcons.size()]);
  }
  window->OpenWindow(tier, withIcons, selected);
  if (skipToEnd) window->Skip();
}

}  // namespace Brannoch::UI
