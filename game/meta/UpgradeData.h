#pragma once
// One permanent upgrade as authored: its kind, its look in the shop and its
// ladder of rungs, each bought once, in order, for gold.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "game/meta/UpgradeType.h"

template <>
struct Engine::EnumNames<Brannoch::UpgradeType> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {{"Armor", 0},  {"Health", 1}, {"Healing", 2},
                                                                {"Damage", 3}, {"Revive", 4}, {"AbilityReroll", 5}};
};

namespace Brannoch::Upgrades {

// One rung of a ladder. What `value` means depends on the kind: a factor on
// the damage taken (Armor) or dealt (Damage), points of HP (Health) or of
// every heal (Healing); Revive and AbilityReroll only ask whether it is bought.
struct UpgradeLevel {
  int32_t cost = 0;    // gold
  float value = 0.0f;  // the total at this rung, not an increment

  int32_t Cost() const { return cost; }
  float Value() const { return value; }

  void Fields(Engine::FieldVisitor& v) {
    v("cost", cost);
    v("value", value);
  }
};

struct UpgradeData {
  UpgradeType upgradeType = UpgradeType::Armor;
  std::string icon;   // sprite of the shop row
  std::string title;  // shown when there is no localization key
  // A floor on the stored level applied when the game starts (-1: none);
  // lets a development build begin with upgrades bought.
  int32_t devStartLevel = -1;
  std::string localizationTitleKey;  // may be empty
  std::vector<UpgradeLevel> levels;  // index 0 is the first purchase

  UpgradeType GetUpgradeType() const { return upgradeType; }
  const std::string& Icon() const { return icon; }
  const std::string& Title() const { return title; }
  int32_t DevStartLevel() const { return devStartLevel; }
  const std::string& LocalizationTitleKey() const { return localizationTitleKey; }
  int32_t LevelsCount() const { return static_cast<int32_t>(levels.size()); }
  // Null outside the ladder.
  const UpgradeLevel* GetLevel(int32_t id) const {
    if (id < 0 || id >= LevelsCount()) return nullptr;
    return &levels[static_cast<size_t>(id)];
  }

  void Fields(Engine::FieldVisitor& v) {
    v("upgradeType", upgradeType);
    v("icon", icon, Engine::AssetNameKind::Sprite);
    v("title", title);
    v("devStartLevel", devStartLevel);
    v("localizationTitleKey", localizationTitleKey);
    v("levels", levels);
  }
};

}  // namespace Brannoch::Upgrades
