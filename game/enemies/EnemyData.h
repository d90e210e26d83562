#pragma once
// The enemy kinds as authored: one entry per kind with the template it is
// cloned from, its icon and its drop table. Kinds are data; the behaviour on
// the template is shared.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/enemies/EnemyDropData.h"
#include "game/enemies/EnemyType.h"

namespace Brannoch {

struct EnemyData {
  EnemyType type = EnemyType::Pumpkin;
  Engine::Ref<Engine::GameObject> prefab;  // its root carries an EnemyBehavior
  std::string icon;                        // sprite
  std::vector<EnemyDropData> enemyDrop;    // rolled independently on death

  EnemyType Type() const { return type; }
  Engine::GameObject* Prefab() const { return prefab.Get(); }
  const std::vector<EnemyDropData>& EnemyDrop() const { return enemyDrop; }

  void Fields(Engine::FieldVisitor& v) {
    v("type", type);
    v("prefab", prefab);
    v("icon", icon, Engine::AssetNameKind::Sprite);
    v("enemyDrop", enemyDrop);
  }
};

struct EnemiesDatabase {
  static constexpr std::string_view KIND = "EnemiesDatabase";
  std::vector<EnemyData> enemies;

  int32_t EnemiesCount() const { return static_cast<int32_t>(enemies.size()); }
  // Null for an index outside the list.
  const EnemyData* GetEnemyData(int32_t index) const {
    if (index < 0 || index >= EnemiesCount()) return nullptr;
    return &enemies[static_cast<size_t>(index)];
  }
  // The first entry of that kind in list order, or null.
  const EnemyData* GetEnemyData(EnemyType type) const {
    for (const EnemyData& data : enemies) {
      if (data.type == type) return &data;
    }
    return nullptr;
  }
  // Kind -> entry; of two entries of one kind the first in list order wins.
  std::map<EnemyType, const EnemyData*> GetEnemyDataDictionary() const {
    std::map<EnemyType, const EnemyData*> result;
    for (const EnemyData& data : enemies) result.emplace(data.type, &data);
    return result;
  }

  void Fields(Engine::FieldVisitor& v) { v("enemies", enemies); }
};

}  // namespace Brannoch
