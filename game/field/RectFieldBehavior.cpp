/*
 * Builds a fixed arena from one randomly chosen chunk and up to eight border pieces, then answers
 * questions about its bounds. Init does all the building and DestroyObjects undoes it. The bounds
 * come from the chunk's current size and position through Size and Center, not from the border
 * pieces, which are only scenery to this code. Boss arenas are fitted one axis at a time.
 */
#include "game/field/RectFieldBehavior.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/bosses/CircleFenceBehavior.h"
#include "game/bosses/RectFenceBehavior.h"
#include "game/field/StageFieldData.h"

namespace Brannoch {

namespace {

// One axis of a fence of half extent `half` centred at `c`, kept within
// [-limit, limit]; a fence wider than the arena is centred.
float FitAxis(float c, float half, float limit) {
  // With limit 10 and half 3, a centre of 9 reaches 12 and is pulled back to 7, and -9 becomes -7.
  // With half 12 and centre 0 both sides stick out and the result is 0.
  const bool low = c - half<-limit, high = c + half> limit;
  if (low && high) return 0.0f;
  if (low) return half - limit;
  if (high) return limit - half;
  return c;
}

}  // namespace

RectFieldBehavior::~RectFieldBehavior() = default;

void RectFieldBehavior::Init(const StageFieldData& stageFieldData, bool spawnProp) {
  DestroyObjects();  // a second Init replaces the arena
  AbstractFieldBehavior::Init(stageFieldData, spawnProp);
  Engine::World* world = Root() != nullptr ? Engine::WorldOf(*Root()) : Engine::World::Current();
  // Leaves chunk_ empty, a state the other methods accept.
  if (world == nullptr) return;

  const std::vector<Engine::Ref<Engine::GameObject>> templates = stageFieldData.GetBackgroundPrefabs();
  std::vector<Engine::GameObject*> usable;
  for (const auto& ref : templates) {
    Engine::GameObject* prefab = ref.Get();
    // Filtered before the draw, so the random index can only land on a template that has the chunk
    // component; the code below uses that component without a null check.
    if (prefab != nullptr && prefab->GetComponent<StageChunkBehavior>() != nullptr) usable.push_back(prefab);
  }
  if (usable.empty()) {
    Engine::Log::Write(Engine::LogLevel::Error, "field.no_chunks",
                       "field: no usable chunk template; the arena stays empty");
    return;
  }
  Engine::GameObject* prefab = usable[static_cast<size_t>(Engine::Random::Range(static_cast<int>(usable.size())))];
  Engine::GameObject* made = world->Instantiate(*prefab, Root());
  made->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  made->GetTransform().SetRotation(0.0f);
  made->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  made->SetActive(true);
  StageChunkBehavior* chunk = made->GetComponent<StageChunkBehavior>();
  chunk_ = chunk;

  // Read after the scale is set, because the chunk's size includes its scale.
  const Engine::Vec2 size = chunk->Size();
  const float w = size.x, h = size.y;
  const struct {
    const Engine::Ref<Engine::GameObject>& prefab;
    Engine::Vec2 at;
  } pieces[] = {
      {stageFieldData.topPrefab, {0.0f, h}},       {stageFieldData.bottomPrefab, {0.0f, -h}},
      {stageFieldData.leftPrefab, {-w, 0.0f}},     {stageFieldData.rightPrefab, {w, 0.0f}},
      {stageFieldData.topLeftPrefab, {-w, h}},     {stageFieldData.topRightPrefab, {w, h}},
      {stageFieldData.bottomLeftPrefab, {-w, -h}}, {stageFieldData.bottomRightPrefab, {w, -h}},
  };
  for (const auto& piece : pieces) {
    Engine::GameObject* source = piece.prefab.Get();
    // A missing piece is allowed and just leaves that side unframed.
    if (source == nullptr) continue;
    Engine::GameObject* border = world->Instantiate(*source, Root());
    border->GetTransform().SetPosition({piece.at.x, piece.at.y, 0.0f});
    border->SetActive(true);
    borders_.push_back(border);
  }
  // The arena is the one chunk that gets its props at creation.
  SpawnProp(*chunk);
}

void RectFieldBehavior::DestroyObjects() {
  if (StageChunkBehavior* chunk = chunk_.Get()) {
    // Clearing first switches off the props and border pieces the chunk refers to, which
    // destroying the chunk object alone might leave standing.
    chunk->Clear();
    Engine::Destroy(&chunk->GetGameObject());
  }
  chunk_.Reset();
  for (const auto& ref : borders_) {
    if (Engine::GameObject* border = ref.Get()) Engine::Destroy(border);
  }
  borders_.clear();
  AbstractFieldBehavior::DestroyObjects();
}

Engine::Vec2 RectFieldBehavior::Size() const {
  const StageChunkBehavior* chunk = chunk_.Get();
  return chunk != nullptr ? chunk->Size() : Engine::Vec2{};
}

Engine::Vec2 RectFieldBehavior::Center() const {
  const StageChunkBehavior* chunk = chunk_.Get();
  return chunk != nullptr ? chunk->Position() : Engine::Vec2{};
}

bool RectFieldBehavior::ValidatePosition(Engine::Vec2 position) const {
  // Without its chunk the arena has no ground to keep anyone on: nothing is refused.
  if (chunk_.Get() == nullptr) return true;
  const Engine::Vec2 half = Size() * 0.5f, c = Center();
  // Measured from the centre, so a chunk 20 wide accepts offsets from -10 to 10 with both ends
  // included.
  const float dx = position.x - c.x, dy = position.y - c.y;
  return -half.x <= dx && dx <= half.x && -half.y <= dy && dy <= half.y;
}

Engine::Vec2 RectFieldBehavior::FitFence(const BossFenceBehavior* fence, Engine::Vec2 c) const {
  // Half the arena serves as the limit on both sides of zero in FitAxis, which relies on Init
  // having put the chunk at the origin.
  const Engine::Vec2 half = Size() * 0.5f;
  if (const auto* circle = dynamic_cast<const CircleFenceBehavior*>(fence)) {
    const float r = circle->Radius();
    return {FitAxis(c.x, r, half.x), FitAxis(c.y, r, half.y)};
  }
  if (const auto* rect = dynamic_cast<const RectFenceBehavior*>(fence)) {
    return {FitAxis(c.x, rect->Width() * 0.5f, half.x), FitAxis(c.y, rect->Height() * 0.5f, half.y)};
  }
  // A null fence or one of another kind has no known extent here, so the centre is not moved.
  return c;
}

Engine::Vec2 RectFieldBehavior::GetBossSpawnPosition(BossFenceBehavior* fence, Engine::Vec2 offset) {
  const Engine::Vec2 p = PlayerPosition();
  const Engine::Vec2 fitted = FitFence(fence, {p.x + offset.x, p.y + offset.y});
  // Fitting the wanted arena into the field may leave the hero outside it,
  // fenced out for the whole fight: close it around the hero instead.
  if (fence != nullptr && !fence->WouldContain(fitted, p)) return FitFence(fence, p);
  return fitted;
}

Engine::Vec2 RectFieldBehavior::GetRandomPositionOnBorder() {
  const Engine::Vec2 size = Size(), half = size * 0.5f;
  Engine::Vec2 direction = Engine::Random::InsideUnitCircle();
  const float length = direction.Magnitude();
  direction = length < 1e-5f ? Engine::Vec2{} : direction / length;
  // Overshooting by the longer side and clamping brings a unit direction to the edge, since one of
  // its parts is at least 0.7 and only 0.5 is needed. For 20 by 12, (1, 0) gives (10, 0), while
  // (0.6, 0.8) gives (12, 16), clamped to the corner (10, 6).
  const float reach = std::max(size.x, size.y);
  const Engine::Vec2 c = Center();
  return {c.x + std::clamp(direction.x * reach, -half.x, half.x),
          c.y + std::clamp(direction.y * reach, -half.y, half.y)};
}

Engine::Vec2 RectFieldBehavior::GetIntersectionPoint(Engine::Vec2 start, Engine::Vec2 end, float offset) const {
  const Engine::Vec2 d{end.x - start.x, end.y - start.y};
  constexpr float TINY = std::numeric_limits<float>::min();
  if (d.Magnitude() < TINY) return start;
  const Engine::Vec2 half = Size() * 0.5f, c = Center();
  // Points on the line are start + t * d. Each axis gives the range of t between its two inset
  // edges, and the smallest upper end is where the line leaves the rectangle. With edges at 10,
  // offset 1, start (0, 0) and end (20, 5), x allows t up to 0.45 and y up to 1.8, so the result
  // is (9, 2.25).
  const float low[2] = {c.x - half.x + offset, c.y - half.y + offset};
  const float high[2] = {c.x + half.x - offset, c.y + half.y - offset};
  const float from[2] = {start.x, start.y};
  const float along[2] = {d.x, d.y};
  float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 2; ++axis) {
    // No movement along this axis: dividing would fail, and the axis sets no limit on t.
    if (std::fabs(along[axis]) <= TINY) continue;
    float t0 = (low[axis] - from[axis]) / along[axis], t1 = (high[axis] - from[axis]) / along[axis];
    // Moving towards the negative side meets the high edge first, so the two values trade places.
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  }
  // The rectangle lies behind the start, the line misses it, or neither axis set a limit. `leave`
  // is not capped at 1, so the result can lie past `end`.
  if (leave < 0.0f || leave < enter || !std::isfinite(leave)) return start;
  return {start.x + leave * d.x, start.y + leave * d.y};
}

namespace {
// For a right edge at 10, x 13 gives true and 3, and x 8 gives false and 0. A point exactly on the
// edge is not outside, in line with ValidatePosition.
bool Outside(float beyond, float& distance) {
  distance = beyond > 0.0f ? beyond : 0.0f;
  return beyond > 0.0f;
}
}  // namespace

bool RectFieldBehavior::IsPointOutsideRight(Engine::Vec2 point, float& distance) const {
  return Outside(point.x - (Center().x + Size().x * 0.5f), distance);
}
bool RectFieldBehavior::IsPointOutsideLeft(Engine::Vec2 point, float& distance) const {
  return Outside((Center().x - Size().x * 0.5f) - point.x, distance);
}
bool RectFieldBehavior::IsPointOutsideTop(Engine::Vec2 point, float& distance) const {
  return Outside(point.y - (Center().y + Size().y * 0.5f), distance);
}
bool RectFieldBehavior::IsPointOutsideBottom(Engine::Vec2 point, float& distance) const {
  return Outside((Center().y - Size().y * 0.5f) - point.y, distance);
}

void RectFieldBehavior::RemovePropFromBossFence(const BossFenceBehavior& fence) {
  if (StageChunkBehavior* chunk = chunk_.Get()) chunk->RemovePropFromBossFence(fence);
}

}  // namespace Brannoch
