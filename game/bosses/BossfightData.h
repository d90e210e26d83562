#pragma once
// One boss fight as authored (who comes, what the health bar calls it, the
// arena it is fought in) and the list of them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/bosses/BossType.h"

namespace Brannoch::Bossfight {

struct BossfightData {
  BossType bossType = BossType::Mask;
  std::string displayName;                      // shown on the boss health bar
  Engine::Ref<Engine::GameObject> bossPrefab;   // carries the boss's EnemyBehavior
  Engine::Ref<Engine::GameObject> fencePrefab;  // carries a BossFenceBehavior

  const std::string& DisplayName() const { return displayName; }

  void Fields(Engine::FieldVisitor& v) {
    v("bossType", bossType);
    v("displayName", displayName);
    v("bossPrefab", bossPrefab);
    v("fencePrefab", fencePrefab);
  }
};

struct BossfightDatabase {
  static constexpr std::string_view KIND = "BossfightDatabase";
  // Where the game keeps its list; a timeline's boss clips are checked against it.
  static constexpr std::string_view SHIPPED_PATH = "bosses/bossfight_database.json";

  std::vector<BossfightData> bossfights;

  int BossfightsCount() const { return static_cast<int>(bossfights.size()); }
  // The first fight against `bossType` in list order, or null.
  const BossfightData* GetBossfight(BossType bossType) const {
    for (const BossfightData& data : bossfights) {
      if (data.bossType == bossType) return &data;
    }
    return nullptr;
  }

  void Fields(Engine::FieldVisitor& v) { v("bossfights", bossfights); }
};

}  // namespace Brannoch::Bossfight
