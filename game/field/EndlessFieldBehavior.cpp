/*
 * Lays a grid of pooled ground chunks around the hero and keeps it fitted to the view. Init fills
 * pools_ and places one chunk; after that Update first removes edges and then adds them, reading
 * only the grid's edge chunks to decide. Chunks move between pools_ and chunks_, while the row
 * vectors move between chunks_ and spareRows_. The checks dereference grid entries directly, so
 * Update must get past GridIsWhole before they run.
 */
#include "game/field/EndlessFieldBehavior.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "game/field/StageChunkBehavior.h"
#include "game/field/StageFieldData.h"

namespace Brannoch {

namespace {
// Columns a row may gain beyond the grid's width when it was made (a zoom out).
constexpr size_t ROW_HEADROOM = 4;
}  // namespace

EndlessFieldBehavior::~EndlessFieldBehavior() = default;

void EndlessFieldBehavior::Init(const StageFieldData& stageFieldData, bool spawnProp) {
  AbstractFieldBehavior::Init(stageFieldData, spawnProp);
  ClearAll();
  pools_.Make(stageFieldData, CHUNKS_PER_TEMPLATE, Root());
  // The first chunk gets no props: the hero starts on clear ground.
  if (StageChunkBehavior* first = TakeChunk({0.0f, 0.0f})) {
    // When no chunk could be taken the grid simply stays empty; Update copes with that.
    Row row = TakeRow();
    row.push_back(first);
    chunks_.push_back(std::move(row));
  }
  wait_ = false;
}

void EndlessFieldBehavior::DestroyObjects() {
  // Goes before pools_.Destroy, while the chunks still exist, so that Clear can switch off their
  // props and border pieces too.
  ClearAll();
  pools_.Destroy();
  AbstractFieldBehavior::DestroyObjects();
}

void EndlessFieldBehavior::Update() {
  if (!wait_) {
    // The frame of Init: the camera has not reached the hero yet.
    wait_ = true;
    return;
  }
  if (pools_.Empty()) return;
  // One lost chunk drops the whole grid, because the steps below would dereference its empty
  // reference. RemoveInvisibleChunks then returns at once and CheckForNewChunks starts again under
  // the hero.
  if (!GridIsWhole()) ClearAll();
  RemoveInvisibleChunks();
  CheckForNewChunks();
}

StageChunkBehavior* EndlessFieldBehavior::TakeChunk(Engine::Vec2 position) {
  return pools_.Take(position);
}

bool EndlessFieldBehavior::GridIsWhole() const {
  for (const Row& row : chunks_) {
    for (const auto& chunk : row) {
      if (!chunk) return false;
    }
  }
  return true;
}

EndlessFieldBehavior::Row EndlessFieldBehavior::TakeRow() {
  Row row;
  if (!spareRows_.empty()) {
    row = std::move(spareRows_.back());
    spareRows_.pop_back();
  }
  // Headroom for the columns added while it is in the grid: reserved once, kept when the row is recycled.
  row.reserve(ColumnCount() + ROW_HEADROOM);
  return row;
}

// Leaves `row` moved from, so a caller must drop it or erase its slot afterwards. Empty references
// are skipped, since a grid that has lost a chunk also ends up here.
void EndlessFieldBehavior::GiveBackRow(Row& row) {
  for (const auto& ref : row) {
    if (StageChunkBehavior* chunk = ref.Get()) chunk->Clear();
  }
  row.clear();
  spareRows_.push_back(std::move(row));
}

void EndlessFieldBehavior::ClearAll() {
  for (Row& row : chunks_) GiveBackRow(row);
  chunks_.clear();
}

// ---------------------------------------------------------------- removing

void EndlessFieldBehavior::RemoveInvisibleChunks() {
  if (chunks_.empty()) return;
  CheckTopRow();
  // Repeated after each side, so that a removal which empties the grid is followed by a fresh
  // chunk under the hero before the next side is tested.
  CheckForEmptyField();
  CheckLeftColumn();
  CheckForEmptyField();
  CheckRightColumn();
  CheckForEmptyField();
  CheckBottomRow();
  CheckForEmptyField();
}

void EndlessFieldBehavior::CheckTopRow() {
  if (!HasChunks()) return;
  const Row& top = chunks_.front();
  // One call drops at most one row, so a grid several rows too tall shrinks over several frames.
  if (!top.front()->IsVisible() && !top.back()->IsVisible()) RemoveTopRow();
}

void EndlessFieldBehavior::CheckLeftColumn() {
  if (!HasChunks()) return;
  if (!chunks_.front().front()->IsVisible() && !chunks_.back().front()->IsVisible()) RemoveLeftColumn();
}

void EndlessFieldBehavior::CheckRightColumn() {
  if (!HasChunks()) return;
  if (!chunks_.back().back()->IsVisible() && !chunks_.front().back()->IsVisible()) RemoveRightColumn();
}

void EndlessFieldBehavior::CheckBottomRow() {
  if (!HasChunks()) return;
  const Row& bottom = chunks_.back();
  if (!bottom.back()->IsVisible() && !bottom.front()->IsVisible()) RemoveBottomRow();
}

void EndlessFieldBehavior::RemoveTopRow() {
  // Must come before the erase, which would destroy the references needed to clear the chunks.
  GiveBackRow(chunks_.front());
  chunks_.erase(chunks_.begin());
}

void EndlessFieldBehavior::RemoveBottomRow() {
  GiveBackRow(chunks_.back());
  chunks_.pop_back();
}

// Takes one chunk from every row, which keeps the rows equally long. Removing the last column
// leaves empty rows in chunks_; CheckForEmptyField recognises that state and collects them.
void EndlessFieldBehavior::RemoveLeftColumn() {
  for (Row& row : chunks_) {
    if (StageChunkBehavior* chunk = row.front().Get()) chunk->Clear();
    row.erase(row.begin());
  }
}

void EndlessFieldBehavior::RemoveRightColumn() {
  for (Row& row : chunks_) {
    if (StageChunkBehavior* chunk = row.back().Get()) chunk->Clear();
    row.pop_back();
  }
}

void EndlessFieldBehavior::CheckForEmptyField() {
  // Empty means either no rows or rows without columns. In the second case ClearAll also saves the
  // storage of the empty rows.
  if (!chunks_.empty() && !chunks_.front().empty()) return;
  ClearAll();
  const Engine::Vec2 at = PlayerPosition();
  // Like the chunk of Init, this one gets no props. Rows and columns added later are placed
  // relative to it.
  if (StageChunkBehavior* chunk = TakeChunk(at)) {
    Row row = TakeRow();
    row.push_back(chunk);
    chunks_.push_back(std::move(row));
  }
}

// ---------------------------------------------------------------- adding

void EndlessFieldBehavior::CheckForNewChunks() {
  CheckForEmptyField();
  if (!HasChunks()) return;  // no usable template
  // Rows go before columns so that a new column also covers the row just added. A 3 by 3 grid with
  // gaps above and to the left becomes 4 rows of 3, then 4 rows of 4, with its corner filled.
  TryAddTopRow();
  TryAddBottomRow();
  TryAddLeftColumn();
  TryAddRightColumn();
}

void EndlessFieldBehavior::TryAddTopRow() {
  if (!chunks_.front().front()->HasEmptyTop()) return;
  Row row = TakeRow();
  for (const auto& below : chunks_.front()) {
    // Taken at the origin first, because the final place depends on the size of the chunk that
    // comes out.
    StageChunkBehavior* chunk = TakeChunk({});
    if (chunk == nullptr) break;
    const Engine::Vec2 p = below->Position();
    // A chunk below at y 10 and a new chunk 8 high give y 18; if both are 8 high their edges meet
    // at 14.
    chunk->GetTransform().SetPosition({p.x, p.y + chunk->Size().y, 0.0f});
    // Only after the move: StageChunkBehavior::AddProp draws world positions from the chunk's
    // bounds at that moment.
    SpawnProp(*chunk);
    row.push_back(chunk);
  }
  if (row.size() != chunks_.front().size()) {  // a pool could not make a chunk: keep the grid rectangular
    GiveBackRow(row);
    return;
  }
  chunks_.insert(chunks_.begin(), std::move(row));
}

void EndlessFieldBehavior::TryAddBottomRow() {
  if (!chunks_.back().back()->HasEmptyBottom()) return;
  Row row = TakeRow();
  for (const auto& above : chunks_.back()) {
    StageChunkBehavior* chunk = TakeChunk({});
    if (chunk == nullptr) break;
    const Engine::Vec2 p = above->Position();
    chunk->GetTransform().SetPosition({p.x, p.y - chunk->Size().y, 0.0f});
    SpawnProp(*chunk);
    row.push_back(chunk);
  }
  // A shorter row means a chunk was missing; giving it back also clears the props already spawned
  // on it.
  if (row.size() != chunks_.back().size()) {
    GiveBackRow(row);
    return;
  }
  chunks_.push_back(std::move(row));
}

void EndlessFieldBehavior::TryAddLeftColumn() {
  if (!chunks_.front().front()->HasEmptyLeft()) return;
  for (size_t r = 0; r < chunks_.size(); ++r) {
    Row& row = chunks_[r];
    StageChunkBehavior* chunk = TakeChunk({});
    if (chunk == nullptr) {
      // A pool could not make a chunk: undo the rows done, so all rows stay as long.
      for (size_t k = 0; k < r; ++k) {
        if (StageChunkBehavior* added = chunks_[k].front().Get()) added->Clear();
        chunks_[k].erase(chunks_[k].begin());
      }
      return;
    }
    // Read before the insert; afterwards row.front() would be the new chunk itself.
    const Engine::Vec2 p = row.front()->Position();
    chunk->GetTransform().SetPosition({p.x - chunk->Size().x, p.y, 0.0f});
    SpawnProp(*chunk);
    row.insert(row.begin(), chunk);
  }
}

void EndlessFieldBehavior::TryAddRightColumn() {
  if (!chunks_.back().back()->HasEmptyRight()) return;
  for (size_t r = 0; r < chunks_.size(); ++r) {
    Row& row = chunks_[r];
    StageChunkBehavior* chunk = TakeChunk({});
    if (chunk == nullptr) {
      // The new chunks sit at the back here, so the undo pops them from there.
      for (size_t k = 0; k < r; ++k) {
        if (StageChunkBehavior* added = chunks_[k].back().Get()) added->Clear();
        chunks_[k].pop_back();
      }
      return;
    }
    const Engine::Vec2 p = row.back()->Position();
    chunk->GetTransform().SetPosition({p.x + chunk->Size().x, p.y, 0.0f});
    SpawnProp(*chunk);
    row.push_back(chunk);
  }
}

// ---------------------------------------------------------------- questions

Engine::Vec2 EndlessFieldBehavior::GetBossSpawnPosition(BossFenceBehavior*, Engine::Vec2 offset) {
  // With no border to fit into, the wanted point is returned as it is and the fence is ignored.
  const Engine::Vec2 p = PlayerPosition();
  return {p.x + offset.x, p.y + offset.y};
}

void EndlessFieldBehavior::RemovePropFromBossFence(const BossFenceBehavior& fence) {
  for (const Row& row : chunks_) {
    for (const auto& ref : row) {
      // References are checked here because this call does not go through Update's GridIsWhole
      // test first.
      if (StageChunkBehavior* chunk = ref.Get()) chunk->RemovePropFromBossFence(fence);
    }
  }
}

}  // namespace Brannoch
