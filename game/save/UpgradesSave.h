#pragma once
// The levels of the permanent upgrades ("Upgrades Save").
#include <cstdint>
#include <optional>
#include <vector>

#include "game/meta/UpgradeType.h"
#include "game/save/LevelMap.h"
#include "game/save/RecordMembers.h"

namespace Brannoch::Save {

struct UpgradeSave {
  UpgradeType upgradeType = UpgradeType::Armor;
  int32_t level = 0;

  UpgradeType GetUpgradeType() const { return upgradeType; }
  int32_t Level() const { return level; }

  template <class V>
  void Members(V& v) {
    v("upgradeType", upgradeType);
    v("level", level);
  }
};

class UpgradesSave final : public Record<UpgradesSave> {
 public:
  static constexpr std::string_view TYPE_NAME = "UpgradesSave";

  std::optional<std::vector<UpgradeSave>> savedUpgrades;  // absent until Init

  template <class V>
  void Members(V& v) {
    v("savedUpgrades", savedUpgrades);
  }

  // Builds the working map from the saved entries; every operation below runs
  // it first when the map does not exist yet, so a record flushed before its
  // owner's Init keeps its saved levels.
  void Init();
  int32_t GetUpgradeLevel(UpgradeType upgrade);  // -1: not acquired
  void SetUpgradeLevel(UpgradeType upgrade, int32_t level);
  void Flush() override;

 private:
  void EnsureInit() {
    if (!upgradesLevels_) Init();
  }
  std::optional<LevelMap<UpgradeType>> upgradesLevels_;
};

}  // namespace Brannoch::Save
