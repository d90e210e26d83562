/*
 * Works on a map of levels in memory and rebuilds the saved list from it on Flush.
 */
#include "game/save/UpgradesSave.h"

namespace Brannoch::Save {

// Calling this again rebuilds the map from savedUpgrades and drops levels set since the last
// Flush.
void UpgradesSave::Init() {
  upgradesLevels_.emplace();
  if (!savedUpgrades) savedUpgrades.emplace();
  for (const UpgradeSave& saved : *savedUpgrades) upgradesLevels_->Merge(saved.upgradeType, saved.level);
}

int32_t UpgradesSave::GetUpgradeLevel(UpgradeType upgrade) {
  EnsureInit();
  return upgradesLevels_->Get(upgrade);
}

void UpgradesSave::SetUpgradeLevel(UpgradeType upgrade, int32_t level) {
  EnsureInit();
  // Changes the map only; savedUpgrades follows at the next Flush.
  upgradesLevels_->Set(upgrade, level);
}

void UpgradesSave::Flush() {
  EnsureInit();
  std::vector<UpgradeSave> entries;
  entries.reserve(upgradesLevels_->Entries().size());
  for (const auto& [type, level] : upgradesLevels_->Entries()) entries.push_back({type, level});
  savedUpgrades = std::move(entries);
}

}  // namespace Brannoch::Save
