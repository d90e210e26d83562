/*
 * Keeps a strip of ground chunks under the view along one axis and answers where its sides are.
 * Along, Across and Compose swap coordinates so that the same steps serve both axes. Init builds
 * the pools and lays the first chunk at the origin; the first Update after it only waits, and
 * later ones trim the ends and then fill gaps. Position and fence placement questions use the
 * first chunk's cross section, or the remembered one while the strip is empty.
 */
#include "game/field/CorridorFieldBehavior.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/bosses/CircleFenceBehavior.h"
#include "game/bosses/RectFenceBehavior.h"
#include "game/core/CameraManager.h"
#include "game/field/StageFieldData.h"
#include "game/services/pool/PoolObject.h"

namespace Brannoch {

namespace {

// Enemies enter this far beyond the view's edge, in view half sizes.
constexpr float ENTRY_BEYOND_VIEW = 1.05f;
// A fence widened to span the corridor gets this much room beyond its walls.
constexpr float FENCE_SPAN_MARGIN = 1.1f;

// Returns null when the side has no template; AddBordersToChunk then leaves that side bare.
std::unique_ptr<Pool::PoolObject> MakeBorderPool(const char* name, const Engine::Ref<Engine::GameObject>& prefab,
                                                 int size) {
  Engine::GameObject* source = prefab.Get();
  if (source == nullptr) return nullptr;
  return std::make_unique<Pool::PoolObject>(name, *source, size);
}

}  // namespace

CorridorFieldBehavior::CorridorFieldBehavior(Engine::Transform& root, Axis axis)
    : AbstractFieldBehavior(root), axis_(axis) {}

CorridorFieldBehavior::~CorridorFieldBehavior() = default;

void CorridorFieldBehavior::Init(const StageFieldData& stageFieldData, bool spawnProp) {
  AbstractFieldBehavior::Init(stageFieldData, spawnProp);
  ClearAll();
  pools_.Make(stageFieldData, CHUNKS_PER_TEMPLATE, Root());
  // The negative side is left or bottom and the positive side right or top, matching the -1 and +1
  // that AddBordersToChunk passes.
  if (axis_ == Axis::Vertical) {
    negativeSidePool_ = MakeBorderPool("Field Left Border", stageFieldData.leftPrefab, BORDER_PIECES_PER_SIDE);
    positiveSidePool_ = MakeBorderPool("Field Right Border", stageFieldData.rightPrefab, BORDER_PIECES_PER_SIDE);
  } else {
    positiveSidePool_ = MakeBorderPool("Field Top Border", stageFieldData.topPrefab, BORDER_PIECES_PER_SIDE);
    negativeSidePool_ = MakeBorderPool("Field Bottom Border", stageFieldData.bottomPrefab, BORDER_PIECES_PER_SIDE);
  }
  // The first chunk gets no props: the hero starts on clear ground.
  if (StageChunkBehavior* first = TakeChunkAt({0.0f, 0.0f})) {
    chunks_.push_back(first);
    // Stored at once, so the cross section is known even if the strip is emptied before an end
    // chunk was ever removed.
    RememberCrossSection();
  }
  // False makes the next Update return early, so a second Init gets the same one-frame wait.
  wait_ = false;
}

// The chunks are cleared first, while the pools they came from still hold their objects.
void CorridorFieldBehavior::DestroyObjects() {
  ClearAll();
  pools_.Destroy();
  if (negativeSidePool_) negativeSidePool_->Destroy();
  if (positiveSidePool_) positiveSidePool_->Destroy();
  negativeSidePool_.reset();
  positiveSidePool_.reset();
  AbstractFieldBehavior::DestroyObjects();
}

void CorridorFieldBehavior::Update() {
  if (!wait_) {
    // The frame of Init: the camera has not reached the hero yet.
    wait_ = true;
    return;
  }
  if (pools_.Empty()) return;
  // A chunk destroyed from outside leaves a hole: start again.
  if (std::any_of(chunks_.begin(), chunks_.end(), [](const auto& chunk) { return !chunk; })) ClearAll();
  // Removal comes before adding: when the last visible chunk goes, the strip is refilled in the
  // same frame instead of staying empty for one.
  RemoveInvisibleChunks();
  CheckForNewChunks();
}

// Only for chunks whose final position is known beforehand, since the borders are placed from the
// chunk's position.
StageChunkBehavior* CorridorFieldBehavior::TakeChunkAt(Engine::Vec2 position) {
  StageChunkBehavior* chunk = pools_.Take(position);
  if (chunk != nullptr) AddBordersToChunk(*chunk);
  return chunk;
}

void CorridorFieldBehavior::ClearAll() {
  for (const auto& ref : chunks_) {
    if (StageChunkBehavior* chunk = ref.Get()) chunk->Clear();
  }
  chunks_.clear();
}

float CorridorFieldBehavior::AlongSize(const StageChunkBehavior& chunk) const {
  return Along(chunk.Size());
}
float CorridorFieldBehavior::AcrossSize(const StageChunkBehavior& chunk) const {
  return Across(chunk.Size());
}

StageChunkBehavior* CorridorFieldBehavior::FirstChunk() const {
  return chunks_.empty() ? nullptr : chunks_.front().Get();
}

// Does nothing on an empty strip, so the last known values survive until a chunk lies there again.
void CorridorFieldBehavior::RememberCrossSection() {
  if (const StageChunkBehavior* first = FirstChunk()) {
    lastCrossCenter_ = Across(first->Position());
    lastCrossHalfSize_ = AcrossSize(*first) * 0.5f;
  }
}

float CorridorFieldBehavior::CrossCenter() const {
  const StageChunkBehavior* first = FirstChunk();
  return first != nullptr ? Across(first->Position()) : lastCrossCenter_;
}

float CorridorFieldBehavior::CrossHalfSize() const {
  const StageChunkBehavior* first = FirstChunk();
  return first != nullptr ? AcrossSize(*first) * 0.5f : lastCrossHalfSize_;
}

// ---------------------------------------------------------------- the steps

void CorridorFieldBehavior::RemoveInvisibleChunks() {
  // With a single chunk out of view, this call removes it and the next one finds an empty strip
  // and does nothing.
  CheckFirstChunk();
  CheckLastChunk();
}

void CorridorFieldBehavior::CheckFirstChunk() {
  const StageChunkBehavior* first = FirstChunk();
  if (first != nullptr && !first->IsVisible()) RemoveFirstChunk();
}

void CorridorFieldBehavior::CheckLastChunk() {
  const StageChunkBehavior* last = chunks_.empty() ? nullptr : chunks_.back().Get();
  if (last != nullptr && !last->IsVisible()) RemoveLastChunk();
}

void CorridorFieldBehavior::RemoveFirstChunk() {
  if (chunks_.empty()) return;
  // Must come before the erase: this may be the last chunk, and CrossCenter and CrossHalfSize then
  // rely on what is stored here.
  RememberCrossSection();
  if (StageChunkBehavior* chunk = chunks_.front().Get()) chunk->Clear();
  chunks_.erase(chunks_.begin());
}

void CorridorFieldBehavior::RemoveLastChunk() {
  if (chunks_.empty()) return;
  RememberCrossSection();
  if (StageChunkBehavior* chunk = chunks_.back().Get()) chunk->Clear();
  chunks_.pop_back();
}

void CorridorFieldBehavior::CheckForEmptyCorridor() {
  if (!chunks_.empty()) return;
  const Engine::Vec2 hero = PlayerPosition();
  // The hero decides only the place along the axis; across it the old centre line is kept, so the
  // corridor does not shift sideways with the hero.
  if (StageChunkBehavior* chunk = TakeChunkAt(Compose(Along(hero), lastCrossCenter_))) {
    SpawnProp(*chunk);
    chunks_.push_back(chunk);
  }
}

void CorridorFieldBehavior::CheckForNewChunks() {
  CheckForEmptyCorridor();
  if (chunks_.empty()) return;  // no usable template
  // A lone chunk is both first and last, so a restarted strip can grow to three chunks in this one
  // frame.
  TryAddFirstChunk();
  TryAddLastChunk();
}

void CorridorFieldBehavior::TryAddFirstChunk() {
  const StageChunkBehavior* first = FirstChunk();
  if (first == nullptr) return;
  const bool gap = axis_ == Axis::Vertical ? first->HasEmptyTop() : first->HasEmptyRight();
  if (!gap) return;
  // Taken at the origin for now, because the template is picked at random and the step along the
  // axis depends on the picked chunk's length.
  StageChunkBehavior* chunk = pools_.Take({});
  if (chunk == nullptr) return;
  const Engine::Vec2 p = first->Position();
  chunk->GetTransform().SetPosition(Engine::Vec3{Compose(Along(p) + AlongSize(*chunk), Across(p)), 0.0f});
  // Only after the move: borders are set from the chunk's position and would otherwise line the
  // origin.
  AddBordersToChunk(*chunk);
  SpawnProp(*chunk);
  chunks_.insert(chunks_.begin(), chunk);
}

void CorridorFieldBehavior::TryAddLastChunk() {
  const StageChunkBehavior* last = chunks_.empty() ? nullptr : chunks_.back().Get();
  if (last == nullptr) return;
  const bool gap = axis_ == Axis::Vertical ? last->HasEmptyBottom() : last->HasEmptyLeft();
  if (!gap) return;
  StageChunkBehavior* chunk = pools_.Take({});
  if (chunk == nullptr) return;
  const Engine::Vec2 p = last->Position();
  // Mirrors TryAddFirstChunk toward the negative end: with the last chunk at 0 along the axis and
  // a new one 20 long, the new one lies at -20.
  chunk->GetTransform().SetPosition(Engine::Vec3{Compose(Along(p) - AlongSize(*chunk), Across(p)), 0.0f});
  AddBordersToChunk(*chunk);
  SpawnProp(*chunk);
  chunks_.push_back(chunk);
}

// Each piece is centred one full chunk width from the chunk's centre: a chunk 20 across at 0 gets
// pieces at -20 and 20. The pieces are handed to the chunk with AddBorder. A side without a pool
// or a free piece is skipped.
void CorridorFieldBehavior::AddBordersToChunk(StageChunkBehavior& chunk) {
  const Engine::Vec2 p = chunk.Position();
  const float across = AcrossSize(chunk);
  const auto place = [&](Pool::PoolObject* pool, float side) {
    if (pool == nullptr) return;
    Engine::GameObject* piece = pool->GetEntity();
    if (piece == nullptr) return;
    piece->GetTransform().SetPosition(Engine::Vec3{Compose(Along(p), Across(p) + side * across), 0.0f});
    chunk.AddBorder(*piece);
  };
  place(negativeSidePool_.get(), -1.0f);
  place(positiveSidePool_.get(), 1.0f);
}

// ---------------------------------------------------------------- questions

bool CorridorFieldBehavior::ValidatePosition(Engine::Vec2 position) const {
  // The sides themselves count as inside: with centre 0 and half width 10, 10 passes and 10.1 does
  // not.
  const float across = Across(position), center = CrossCenter(), half = CrossHalfSize();
  return !(across > center + half || across < center - half);
}

Engine::Vec2 CorridorFieldBehavior::GetRandomPositionOnBorder() {
  const float half = CrossHalfSize();
  const float across = CrossCenter() + Engine::Random::Range(-half, half);
  // An even choice between the two ends of the view along the corridor.
  const float side = Engine::Random::Range(2) == 0 ? -1.0f : 1.0f;
  const float viewHalf = axis_ == Axis::Vertical ? CameraManager::HalfHeight() : CameraManager::HalfWidth();
  // Measured from the hero, not the camera: at 50 along the axis with a view half size of 10, the
  // result lies at 60.5 or 39.5.
  return Compose(Along(PlayerPosition()) + viewHalf * ENTRY_BEYOND_VIEW * side, across);
}

// Writes the distance in both cases, 0 when not outside, so callers never read a stale value.
bool CorridorFieldBehavior::Beyond(float value, float bound, bool above, float& distance) const {
  const bool outside = above ? value > bound : value < bound;
  distance = outside ? std::fabs(value - bound) : 0.0f;
  return outside;
}

bool CorridorFieldBehavior::IsPointOutsideRight(Engine::Vec2 point, float& distance) const {
  // A horizontal corridor has no right side. Comparing 0 with 0 yields false and a distance of 0,
  // and the other three questions use the same answer for their missing sides.
  if (axis_ != Axis::Vertical) return Beyond(0.0f, 0.0f, true, distance);
  return Beyond(point.x, CrossCenter() + CrossHalfSize(), true, distance);
}

bool CorridorFieldBehavior::IsPointOutsideLeft(Engine::Vec2 point, float& distance) const {
  if (axis_ != Axis::Vertical) return Beyond(0.0f, 0.0f, true, distance);
  return Beyond(point.x, CrossCenter() - CrossHalfSize(), false, distance);
}

bool CorridorFieldBehavior::IsPointOutsideTop(Engine::Vec2 point, float& distance) const {
  if (axis_ != Axis::Horizontal) return Beyond(0.0f, 0.0f, true, distance);
  return Beyond(point.y, CrossCenter() + CrossHalfSize(), true, distance);
}

bool CorridorFieldBehavior::IsPointOutsideBottom(Engine::Vec2 point, float& distance) const {
  if (axis_ != Axis::Horizontal) return Beyond(0.0f, 0.0f, true, distance);
  return Beyond(point.y, CrossCenter() - CrossHalfSize(), false, distance);
}

// Widens a fence that is too narrow for the corridor, then picks the boss's place to suit its
// shape. A null fence fails both casts and, like a fence of another kind, gets the plain offset
// from the hero.
Engine::Vec2 CorridorFieldBehavior::GetBossSpawnPosition(BossFenceBehavior* fence, Engine::Vec2 offset) {
  const Engine::Vec2 p = PlayerPosition();
  const float half = CrossHalfSize(), span = half * 2.0f;
  const float center = CrossCenter();
  if (auto* circle = dynamic_cast<CircleFenceBehavior*>(fence)) {
    // With a half width of 10, a radius of 8 is overridden with 11, while 12 stays as it is.
    if (circle->Radius() < half) circle->SetRadiusOverride(half * FENCE_SPAN_MARGIN);
    // Read again after the possible override, since the distance tests below need the radius now
    // in force.
    const float r = circle->Radius();
    if (axis_ == Axis::Vertical) {
      const Engine::Vec2 ahead{center, p.y + offset.y};
      // Keeps the hero within the circle's radius. With radius 11, centre 0, the hero at (3, 50)
      // and an offset of 8, the distance is about 8.5 and (0, 58) is used; an offset of 12 gives
      // about 12.4 and falls back to (0, 50).
      return (ahead - p).Magnitude() < r ? ahead : Engine::Vec2{center, p.y};
    }
    // Across a horizontal corridor the boss's offset is a height in it.
    return std::fabs(offset.y - p.y) < r ? Engine::Vec2{p.x, offset.y} : Engine::Vec2{p.x, center};
  }
  if (auto* rect = dynamic_cast<RectFenceBehavior*>(fence)) {
    if (axis_ == Axis::Vertical) {
      // Only the size across the corridor grows; the other one is passed back unchanged. For a
      // span of 20, a width of 15 becomes 22.
      if (rect->Width() < span) rect->SetSizeOverride(span * FENCE_SPAN_MARGIN, rect->Height());
      return {center, p.y + offset.y};
    }
    if (rect->Height() < span) rect->SetSizeOverride(rect->Width(), span * FENCE_SPAN_MARGIN);
    return {p.x, center};
  }
  return {p.x + offset.x, p.y + offset.y};
}

// Follows the line from start through end to where it leaves the corridor, whose sides are first
// moved inward by offset. The result can lie beyond end, since t is not limited to 1. Start comes
// back when there is no usable direction or crossing.
Engine::Vec2 CorridorFieldBehavior::GetIntersectionPoint(Engine::Vec2 start, Engine::Vec2 end, float offset) const {
  const Engine::Vec2 d{end.x - start.x, end.y - start.y};
  constexpr float TINY = std::numeric_limits<float>::min();
  if (d.Magnitude() < TINY) return start;
  const float across = Across(d);
  // A path along the corridor never leaves it.
  if (std::fabs(across) <= TINY) return start;
  const float low = CrossCenter() - CrossHalfSize() + offset;
  const float high = CrossCenter() + CrossHalfSize() - offset;
  // In a vertical corridor with centre 0, half width 10 and offset 1, going from (0, 0) to (3, 4)
  // gives t0 = -3 and t1 = 3, so the result is (9, 12).
  float t0 = (low - Across(start)) / across, t1 = (high - Across(start)) / across;
  // Moving toward the negative side yields the crossings in reverse; after the swap t1 is the
  // later one, the exit.
  if (t0 > t1) std::swap(t0, t1);
  // A negative t1 means both sides lie behind start. A tiny step across can also overflow the
  // division, which must not reach the returned point.
  if (t1 < 0.0f || !std::isfinite(t1)) return start;
  return {start.x + t1 * d.x, start.y + t1 * d.y};
}

// Passes the fence to each chunk still present, because the props belong to the chunks; destroyed
// ones are skipped.
void CorridorFieldBehavior::RemovePropFromBossFence(const BossFenceBehavior& fence) {
  for (const auto& ref : chunks_) {
    if (StageChunkBehavior* chunk = ref.Get()) chunk->RemovePropFromBossFence(fence);
  }
}

}  // namespace Brannoch
