#pragma once
// The pools of a field's chunk templates, one per usable template: a layout
// takes its chunks from a pool chosen uniformly at random.
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "game/field/StageChunkBehavior.h"
#include "game/services/pool/PoolComponent.h"

namespace Engine {
class Transform;
}

namespace Brannoch {

struct StageFieldData;

class ChunkPools {
 public:
  // Replaces the pools with `perTemplate` chunks of each usable template of
  // `data`, made under `root`. A template without a StageChunkBehavior or
  // with no ground size is skipped with an error.
  void Make(const StageFieldData& data, int perTemplate, Engine::Transform* root);
  // A chunk at `position` with no rotation and unit scale; null when no
  // template is usable.
  StageChunkBehavior* Take(Engine::Vec2 position);
  bool Empty() const { return pools_.empty(); }
  void Destroy();

 private:
  std::vector<std::unique_ptr<Pool::PoolComponent<StageChunkBehavior>>> pools_;
};

}  // namespace Brannoch
