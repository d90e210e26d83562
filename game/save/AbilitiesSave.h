#pragma once
// The abilities of the run in progress and their levels ("Abilities Save").
#include <cstdint>
#include <optional>
#include <vector>

#include "game/abilities/AbilityType.h"
#include "game/save/LevelMap.h"
#include "game/save/RecordMembers.h"

namespace Brannoch::Save {

struct AbilitySave {
  AbilityType abilityType{};
  int32_t level = 0;

  AbilityType GetAbilityType() const { return abilityType; }
  int32_t Level() const { return level; }

  template <class V>
  void Members(V& v) {
    v("abilityType", abilityType);
    v("level", level);
  }
};

class AbilitiesSave final : public Record<AbilitiesSave> {
 public:
  static constexpr std::string_view TYPE_NAME = "AbilitiesSave";

  std::optional<std::vector<AbilitySave>> savedAbilities;  // absent until Init

  template <class V>
  void Members(V& v) {
    v("savedAbilities", savedAbilities);
  }

  // As for upgrades: every operation runs Init first when needed.
  void Init();
  std::vector<AbilityType> GetSavedAbilities();  // in the order they were added
  int32_t GetAbilityLevel(AbilityType ability);  // -1 when absent
  void SetAbilityLevel(AbilityType ability, int32_t level);
  void RemoveAbility(AbilityType ability);
  void Clear();
  void Flush() override;

 private:
  void EnsureInit() {
    if (!abilitiesLevels_) Init();
  }
  std::optional<LevelMap<AbilityType>> abilitiesLevels_;
};

}  // namespace Brannoch::Save
