#pragma once
// The tiles, border pieces and prop table of one stage's field. Chunk
// templates carry a StageChunkBehavior, prop templates a PropBehavior.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Brannoch {

struct StagePropData {
  Engine::Ref<Engine::GameObject> prefab;
  int32_t maxAmount = 1;  // most copies on one chunk, at least 1
  float chance = 0.0f;    // percent chance, 0..100, that a new chunk gets this prop at all

  Engine::GameObject* Prefab() const { return prefab.Get(); }
  int32_t MaxAmount() const { return maxAmount; }
  float Chance() const { return chance; }

  void Fields(Engine::FieldVisitor& v) {
    v("prefab", prefab);
    v("maxAmount", maxAmount);
    v("chance", chance);
  }
};

struct StageFieldData {
  static constexpr std::string_view KIND = "StageFieldData";

  Engine::Ref<Engine::GameObject> obsoleteBackgroundPrefab;  // used only when backgroundPrefabs is empty
  std::vector<Engine::Ref<Engine::GameObject>> backgroundPrefabs;
  Engine::Ref<Engine::GameObject> topPrefab, bottomPrefab, leftPrefab, rightPrefab;
  Engine::Ref<Engine::GameObject> topRightPrefab, topLeftPrefab, bottomRightPrefab, bottomLeftPrefab;
  std::vector<StagePropData> propChances;

  Engine::GameObject* BackgroundPrefab() const { return obsoleteBackgroundPrefab.Get(); }
  const std::vector<StagePropData>& PropChances() const { return propChances; }
  // The chunk templates: backgroundPrefabs, or the one obsolete template
  // when that list is empty (older stages name only that one).
  std::vector<Engine::Ref<Engine::GameObject>> GetBackgroundPrefabs() const {
    if (!backgroundPrefabs.empty()) return backgroundPrefabs;
    return {obsoleteBackgroundPrefab};
  }

  void Fields(Engine::FieldVisitor& v) {
    v("obsoleteBackgroundPrefab", obsoleteBackgroundPrefab);
    v("backgroundPrefabs", backgroundPrefabs);
    v("topPrefab", topPrefab);
    v("bottomPrefab", bottomPrefab);
    v("leftPrefab", leftPrefab);
    v("rightPrefab", rightPrefab);
    v("topRightPrefab", topRightPrefab);
    v("topLeftPrefab", topLeftPrefab);
    v("bottomRightPrefab", bottomRightPrefab);
    v("bottomLeftPrefab", bottomLeftPrefab);
    v("propChances", propChances);
  }
};

}  // namespace Brannoch
