#pragma once
// The endless field: chunks cover the view in every direction and the ones
// that leave it are recycled, so the hero can walk forever. It has no border;
// everything is inside.
//
// The grid is a list of rows from top to bottom, each a list of chunks from
// left to right, all rows always the same length. Every frame (from the one
// after Init) it first drops each edge row or column both of whose corner
// chunks are out of view, then adds at most one row or column on each side
// whose edge chunk leaves a gap to the view. Each step is a virtual, so a
// variant can replace one. A grid that empties (the hero jumped far away)
// starts again with one chunk under the hero.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/field/AbstractFieldBehavior.h"
#include "game/field/ChunkPools.h"

namespace Brannoch {

class EndlessFieldBehavior : public AbstractFieldBehavior {
 public:
  // Chunks pre-made per template.
  static constexpr int CHUNKS_PER_TEMPLATE = 6;

  using AbstractFieldBehavior::AbstractFieldBehavior;
  ~EndlessFieldBehavior() override;

  void Init(const StageFieldData& stageFieldData, bool spawnProp) override;
  void Update() override;
  void DestroyObjects() override;

  bool ValidatePosition(Engine::Vec2) const override { return true; }
  Engine::Vec2 GetBossSpawnPosition(BossFenceBehavior* fence, Engine::Vec2 offset) override;
  // The endless field has no border: spawners use points outside the view instead.
  Engine::Vec2 GetRandomPositionOnBorder() override { return {}; }
  Engine::Vec2 GetIntersectionPoint(Engine::Vec2, Engine::Vec2 end, float) const override { return end; }
  bool IsPointOutsideRight(Engine::Vec2, float& distance) const override { return Never(distance); }
  bool IsPointOutsideLeft(Engine::Vec2, float& distance) const override { return Never(distance); }
  bool IsPointOutsideTop(Engine::Vec2, float& distance) const override { return Never(distance); }
  bool IsPointOutsideBottom(Engine::Vec2, float& distance) const override { return Never(distance); }
  void RemovePropFromBossFence(const BossFenceBehavior& fence) override;

  using Row = std::vector<Engine::Ref<StageChunkBehavior>>;
  const std::vector<Row>& Chunks() const { return chunks_; }
  size_t RowCount() const { return chunks_.size(); }
  size_t ColumnCount() const { return chunks_.empty() ? 0 : chunks_.front().size(); }

 protected:
  // ---- the replaceable steps ----
  virtual void CheckForNewChunks();
  virtual void TryAddTopRow();
  virtual void TryAddBottomRow();
  virtual void TryAddLeftColumn();
  virtual void TryAddRightColumn();
  virtual void RemoveInvisibleChunks();
  virtual void CheckForEmptyField();
  virtual void CheckTopRow();
  virtual void CheckLeftColumn();
  virtual void CheckRightColumn();
  virtual void CheckBottomRow();
  virtual void RemoveTopRow();
  virtual void RemoveLeftColumn();
  virtual void RemoveRightColumn();
  virtual void RemoveBottomRow();

  // A chunk from a pool chosen uniformly at random, at `position` with no
  // rotation and unit scale; null when no template is usable.
  StageChunkBehavior* TakeChunk(Engine::Vec2 position);
  // The grid loses a chunk destroyed from outside: start again.
  bool GridIsWhole() const;
  bool HasChunks() const { return !chunks_.empty() && !chunks_.front().empty(); }
  void ClearAll();
  Row TakeRow();
  void GiveBackRow(Row& row);

  ChunkPools pools_;
  std::vector<Row> chunks_;
  std::vector<Row> spareRows_;  // emptied rows keep their storage for the next row added
  bool wait_ = false;

 private:
  static bool Never(float& distance) {
    distance = 0.0f;
    return false;
  }
};

}  // namespace Brannoch
