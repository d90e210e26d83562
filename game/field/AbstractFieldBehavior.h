#pragma once
// What every field layout shares: the stage's field data and the props it
// scatters on new chunks, one pool per row of the prop table.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/field/IFieldBehavior.h"
#include "game/field/PropBehavior.h"
#include "game/field/StageChunkBehavior.h"
#include "game/services/pool/PoolComponent.h"

namespace Engine {
class Transform;
}

namespace Brannoch {

struct StageFieldData;

class AbstractFieldBehavior : public IFieldBehavior {
 public:
  // Chunks, props and borders are made under `root` (the field manager's object) and live in its world.
  explicit AbstractFieldBehavior(Engine::Transform& root);
  ~AbstractFieldBehavior() override;

  // Keeps the data; with `spawnProp`, makes a pool of maxAmount x 9 props per
  // prop row, in table order. A row without a usable template is skipped with
  // a warning and never places anything.
  void Init(const StageFieldData& stageFieldData, bool spawnProp) override;
  // For each prop row: with `chance` percent, 1 to maxAmount copies on the chunk.
  void SpawnProp(StageChunkBehavior& chunk);
  // Destroys every object the layout made (a second Init replaces the layout).
  virtual void DestroyObjects();

  const StageFieldData* Data() const { return data_; }
  bool SpawnsProps() const { return spawnProp_; }

 protected:
  // The hero's position, or the camera's when there is no hero.
  Engine::Vec2 PlayerPosition() const;
  Engine::Transform* Root() const;

  size_t mostPropsPerChunk_ = 0;  // the prop table's maxAmounts added up
  const StageFieldData* data_ = nullptr;
  bool spawnProp_ = false;
  std::vector<std::unique_ptr<Pool::PoolComponent<PropBehavior>>> propPools_;  // null: the row is unusable
  Engine::Ref<Engine::Transform> root_;
};

}  // namespace Brannoch
