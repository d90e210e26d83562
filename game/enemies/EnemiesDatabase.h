#pragma once
// The catalogue of enemy kinds: one EnemyData per EnemyType, looked up by
// the spawner when it builds a kind's pool. Its loader mends and reports what
// a run could not use, so a new kind is checked by content check.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "game/enemies/EnemyData.h"

namespace Engine {
class TypeRegistry;
}

namespace Brannoch {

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

  // What the loader found wrong, at a JSON pointer, with the value it used instead.
  struct Fault {
    std::string location;
    std::string message;
  };
  // Mends the entries a run cannot use as authored (HP or size not above 0,
  // a chance outside 0..100) and names every fault, duplicates and templates
  // without an EnemyBehavior too; content check reports them.
  std::vector<Fault> Repair();
};

// Registers the kind with its checking loader.
void RegisterEnemiesDatabase(Engine::TypeRegistry& registry);

}  // namespace Brannoch
