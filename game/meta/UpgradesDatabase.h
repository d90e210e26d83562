#pragma once
// The shop's list of upgrades, in the order the window shows it
// (content/upgrades/upgrades_database.json).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "game/meta/UpgradeData.h"

namespace Engine {
class TypeRegistry;
}

namespace Brannoch::Upgrades {

struct UpgradesDatabase {
  static constexpr std::string_view KIND = "UpgradesDatabase";

  std::vector<UpgradeData> upgrades;

  int32_t UpgradesCount() const { return static_cast<int32_t>(upgrades.size()); }
  // Null outside the list.
  const UpgradeData* GetUpgrade(int32_t index) const {
    if (index < 0 || index >= UpgradesCount()) return nullptr;
    return &upgrades[static_cast<size_t>(index)];
  }
  // The first entry of that kind, or null.
  const UpgradeData* GetUpgrade(UpgradeType type) const {
    for (const UpgradeData& upgrade : upgrades) {
      if (upgrade.upgradeType == type) return &upgrade;
    }
    return nullptr;
  }

  void Fields(Engine::FieldVisitor& v) { v("upgrades", upgrades); }

  // Mends what a shop cannot sell as authored (negative costs, values that
  // are not numbers, a floor below -1) and names what it cannot mend (an
  // empty ladder, a kind listed twice), one fault each with its location.
  struct Fault {
    std::string location;
    std::string message;
  };
  std::vector<Fault> Repair();
};

// The loader of the kind: reads the file, then reports and mends its faults.
void RegisterUpgradesDatabase(Engine::TypeRegistry& registry);

}  // namespace Brannoch::Upgrades
