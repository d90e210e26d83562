#pragma once
// One kind of drop as authored, and the list of every kind a run can place.
// The list is named `gems` for history: it holds every kind, not only gems.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/drops/DropType.h"

namespace Brannoch {

struct DropData {
  DropType dropType = DropType::SmallGem;
  Engine::Ref<Engine::GameObject> prefab;  // the drop's template; its root carries a DropBehavior kind
  bool affectedByMagnet = false;           // a magnet pick-up pulls it in
  float dropCooldown = 0.0f;               // seconds of game time between two enemy-death drops of this kind

  DropType GetDropType() const { return dropType; }
  Engine::GameObject* Prefab() const { return prefab.Get(); }
  bool AffectedByMagnet() const { return affectedByMagnet; }
  float DropCooldown() const { return dropCooldown; }

  void Fields(Engine::FieldVisitor& v) {
    v("dropType", dropType);
    v("prefab", prefab);
    v("affectedByMagnet", affectedByMagnet);
    v("dropCooldown", dropCooldown);
  }
};

struct DropDatabase {
  static constexpr std::string_view KIND = "DropDatabase";

  std::vector<DropData> gems;

  int32_t GemsCount() const { return static_cast<int32_t>(gems.size()); }
  // Null for an index outside the list.
  const DropData* GetGemData(int32_t index) const {
    if (index < 0 || index >= GemsCount()) return nullptr;
    return &gems[static_cast<size_t>(index)];
  }
  // The first entry of that kind in list order, or null.
  const DropData* GetGemData(DropType dropType) const {
    for (const DropData& data : gems) {
      if (data.dropType == dropType) return &data;
    }
    return nullptr;
  }

  void Fields(Engine::FieldVisitor& v) { v("gems", gems); }
};

}  // namespace Brannoch
