#pragma once
// An endless corridor one chunk across: chunks follow the hero along the
// corridor's axis and border pieces line both sides. The vertical corridor
// runs up and down, the horizontal one left and right; both are centred on
// the axis through the origin, where the first chunk lies.
//
// `chunks` runs from the corridor's far end in the positive direction (the
// top, or the right) to its negative end. Every frame (from the one after
// Init) it drops an end chunk that is out of view, then adds at most one
// chunk at each end that leaves a gap to the view. A corridor that loses
// every chunk (the hero jumped far along it) starts again with one chunk at
// the hero's place along the axis.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/field/AbstractFieldBehavior.h"
#include "game/field/ChunkPools.h"

namespace Brannoch {

namespace Pool {
class PoolObject;
}

class CorridorFieldBehavior : public AbstractFieldBehavior {
 public:
  enum class Axis { Vertical, Horizontal };
  static constexpr int CHUNKS_PER_TEMPLATE = 3;
  static constexpr int BORDER_PIECES_PER_SIDE = 4;

  CorridorFieldBehavior(Engine::Transform& root, Axis axis);
  ~CorridorFieldBehavior() override;

  void Init(const StageFieldData& stageFieldData, bool spawnProp) override;
  void Update() override;
  void DestroyObjects() override;

  // Inside when across the corridor within its chunks' width; along it, always.
  bool ValidatePosition(Engine::Vec2 position) const override;
  Engine::Vec2 GetBossSpawnPosition(BossFenceBehavior* fence, Engine::Vec2 offset) override;
  // Just beyond the view's edge ahead of or behind the hero, inside the corridor.
  Engine::Vec2 GetRandomPositionOnBorder() override;
  Engine::Vec2 GetIntersectionPoint(Engine::Vec2 start, Engine::Vec2 end, float offset) const override;
  bool IsPointOutsideRight(Engine::Vec2 point, float& distance) const override;
  bool IsPointOutsideLeft(Engine::Vec2 point, float& distance) const override;
  bool IsPointOutsideTop(Engine::Vec2 point, float& distance) const override;
  bool IsPointOutsideBottom(Engine::Vec2 point, float& distance) const override;
  void RemovePropFromBossFence(const BossFenceBehavior& fence) override;

  Axis GetAxis() const { return axis_; }
  const std::vector<Engine::Ref<StageChunkBehavior>>& Chunks() const { return chunks_; }

 protected:
  // ---- the replaceable steps ----
  virtual void CheckForNewChunks();
  virtual void TryAddFirstChunk();  // the top, or the right
  virtual void TryAddLastChunk();   // the bottom, or the left
  virtual void AddBordersToChunk(StageChunkBehavior& chunk);
  virtual void RemoveInvisibleChunks();
  virtual void CheckFirstChunk();
  virtual void CheckLastChunk();
  virtual void RemoveFirstChunk();
  virtual void RemoveLastChunk();
  // An empty corridor gets one chunk at the hero's place along the axis.
  virtual void CheckForEmptyCorridor();

  // The corridor's centre line and half width across, from its first chunk
  // (or the last known ones while it has none).
  float CrossCenter() const;
  float CrossHalfSize() const;
  StageChunkBehavior* FirstChunk() const;
  StageChunkBehavior* TakeChunkAt(Engine::Vec2 position);
  void ClearAll();

  Axis axis_;
  ChunkPools pools_;
  // Vertical: left (-x) and right (+x); horizontal: top (+y) and bottom (-y). Null without a template.
  std::unique_ptr<Pool::PoolObject> negativeSidePool_;
  std::unique_ptr<Pool::PoolObject> positiveSidePool_;
  std::vector<Engine::Ref<StageChunkBehavior>> chunks_;
  float lastCrossCenter_ = 0.0f;
  float lastCrossHalfSize_ = 0.0f;
  bool wait_ = false;

 private:
  // Along the axis and across it: (y, x) for the vertical corridor, (x, y) for the horizontal one.
  float Along(Engine::Vec2 v) const { return axis_ == Axis::Vertical ? v.y : v.x; }
  float Across(Engine::Vec2 v) const { return axis_ == Axis::Vertical ? v.x : v.y; }
  Engine::Vec2 Compose(float along, float across) const {
    return axis_ == Axis::Vertical ? Engine::Vec2{across, along} : Engine::Vec2{along, across};
  }
  float AlongSize(const StageChunkBehavior& chunk) const;
  float AcrossSize(const StageChunkBehavior& chunk) const;
  void RememberCrossSection();
  bool Beyond(float value, float bound, bool above, float& distance) const;
};

class VerticalFieldBehavior : public CorridorFieldBehavior {
 public:
  explicit VerticalFieldBehavior(Engine::Transform& root) : CorridorFieldBehavior(root, Axis::Vertical) {}
};

class HorizontalFieldBehavior : public CorridorFieldBehavior {
 public:
  explicit HorizontalFieldBehavior(Engine::Transform& root) : CorridorFieldBehavior(root, Axis::Horizontal) {}
};

}  // namespace Brannoch
