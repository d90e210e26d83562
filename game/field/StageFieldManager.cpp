/*
 * Answers questions about positions from two sources: the layout in field_ and the fence now up in
 * fence_. Init has to run first; until then there is no layout and the answers fall back to
 * defaults, so a position is accepted, nothing counts as outside and a path keeps its end. fences_
 * owns the lookup from boss kind to prepared fence, while fence_ just points at the one in use.
 * SpawnFence sets that pointer and RemoveFence drops it, and the prepared instance stays in
 * fences_ for the next fight.
 */
#include "game/field/StageFieldManager.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/scene/CurrentService.h"
#include "engine/scene/World.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/bosses/BossFenceBehavior.h"
#include "game/bosses/BossTrack.h"
#include "game/core/StageData.h"
#include "game/field/CorridorFieldBehavior.h"
#include "game/field/EndlessFieldBehavior.h"
#include "game/field/RectFieldBehavior.h"
#include "game/field/StageFieldData.h"

namespace Brannoch {

// Constructor and destructor are defined here because the header only forward-declares
// IFieldBehavior, and the unique_ptr in field_ needs the complete type to delete it.
StageFieldManager::StageFieldManager() = default;
StageFieldManager::~StageFieldManager() = default;

StageFieldManager* StageFieldManager::Instance() {
  return Engine::FindCurrentService<StageFieldManager>();
}

void StageFieldManager::Fields(Engine::FieldVisitor& v) {
  v("bossfightDatabase", bossfightDatabase);
}

void StageFieldManager::Awake() {
  GetWorld()->Services().Register(*this);
}

void StageFieldManager::OnDestroy() {
  if (Engine::World* world = GetWorld()) world->Services().Unregister(*this);
}

// The layout is stepped from here and not by the engine; before Init there is none to step.
void StageFieldManager::Update() {
  if (field_) field_->Update();
}

namespace {

// The switch has no default, so a stored number outside the four enumerators, such as 7, falls
// through to the warning and gets the endless layout. The result is therefore never null, and Init
// relies on that.
std::unique_ptr<AbstractFieldBehavior> MakeLayout(StageType type, Engine::Transform& root) {
  switch (type) {
    case StageType::Endless:
      return std::make_unique<EndlessFieldBehavior>(root);
    case StageType::VerticalEndless:
      return std::make_unique<VerticalFieldBehavior>(root);
    case StageType::HorizontalEndless:
      return std::make_unique<HorizontalFieldBehavior>(root);
    case StageType::Rect:
      return std::make_unique<RectFieldBehavior>(root);
  }
  Engine::Log::Write(Engine::LogLevel::Warning, "field.unknown_layout",
                     "field: stage type " + std::to_string(static_cast<int>(type)) +
                         " is not a layout this game knows; using the endless field");
  return std::make_unique<EndlessFieldBehavior>(root);
}

}  // namespace

void StageFieldManager::Init(const StageData& stageData, Engine::PlayableDirector* director) {
  // The old layout's objects are destroyed while it still exists, since the next line deletes it.
  // On the first call field_ is null, the cast gives null and nothing happens.
  if (auto* old = dynamic_cast<AbstractFieldBehavior*>(field_.get())) old->DestroyObjects();
  field_ = MakeLayout(stageData.stageType, GetTransform());
  // Static, so a layout that keeps a reference to its data would not be left with a dangling one
  // after this call.
  static const StageFieldData EMPTY_FIELD;
  const StageFieldData* data = stageData.stageFieldData.Get();
  if (data == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Error, "field.no_data",
                       "field: stage '" + stageData.displayName + "' names no stageFieldData; the ground stays empty");
    data = &EMPTY_FIELD;
  }
  field_->Init(*data, stageData.spawnProp);

  // The stage's own timeline wins; the director's asset is read only when the stage names none. If
  // both are missing, PrepareFences still runs and clears the fences of an earlier stage.
  const Engine::TimelineAsset* timeline = stageData.timeline.Get();
  if (timeline == nullptr && director != nullptr) timeline = director->Asset();
  PrepareFences(timeline);
}

// Rebuilds fences_ from the boss clips of the timeline. The fences of the previous call are
// destroyed first, and fence_ is reset with them because it refers to one of those instances.
void StageFieldManager::PrepareFences(const Engine::TimelineAsset* timeline) {
  for (auto& [type, fence] : fences_) {
    if (BossFenceBehavior* old = fence.Get()) Engine::Destroy(&old->GetGameObject());
  }
  fences_.clear();
  fence_.Reset();
  if (timeline == nullptr) return;
  std::vector<Bossfight::BossTrack*> tracks;
  timeline->TracksOfType(tracks);
  const Bossfight::BossfightDatabase* database = bossfightDatabase.Get();
  for (const Bossfight::BossTrack* track : tracks) {
    for (const auto& clip : track->clips) {
      // A boss track may hold clips of other kinds; those are passed over without a warning.
      const auto* boss = dynamic_cast<const Bossfight::Boss*>(clip.get());
      if (boss == nullptr) continue;
      // Without a database each boss clip ends in the warning below, and the run goes on without
      // fences.
      const Bossfight::BossfightData* fight = database != nullptr ? database->GetBossfight(boss->bossType) : nullptr;
      if (fight == nullptr) {
        Engine::Log::Write(Engine::LogLevel::Warning, "field.unknown_boss",
                           "field: boss type " + std::to_string(static_cast<int>(boss->bossType)) +
                               " is not in the boss-fight list; its fight has no fence");
        continue;
      }
      // One fence serves all fights of a kind: three clips of the same boss make one instance, on
      // the first clip. The key is the type in the fight data, which is also the key PreparedFence
      // looks up.
      if (fences_.contains(fight->bossType)) continue;
      Engine::GameObject* prefab = fight->fencePrefab.Get();
      // The component is checked on the template before anything is instantiated, which is why the
      // instance's own component is used below without a null test.
      if (prefab == nullptr || prefab->GetComponent<BossFenceBehavior>() == nullptr) {
        Engine::Log::Write(Engine::LogLevel::Warning, "field.no_fence",
                           "field: the fight against '" + fight->displayName +
                               "' has no fence template with a BossFenceBehavior; it has no fence");
        continue;
      }
      Engine::GameObject* instance = GetWorld()->InstantiateInactive(*prefab, &GetTransform());
      auto* fence = instance->GetComponent<BossFenceBehavior>();
      fence->Init();
      fences_[fight->bossType] = fence;
    }
  }
}

BossFenceBehavior* StageFieldManager::Fence() const {
  return fence_.Get();
}

BossFenceBehavior* StageFieldManager::PreparedFence(Bossfight::BossType bossType) const {
  auto it = fences_.find(bossType);
  return it != fences_.end() ? it->second.Get() : nullptr;
}

// ---------------------------------------------------------------- questions

bool StageFieldManager::ValidatePosition(Engine::Vec2 position, Engine::Vec2 offset, bool withFence) const {
  // The field is asked first and its refusal is final; a fence can only narrow what the field
  // allows, never widen it.
  if (field_ && !field_->ValidatePosition(position)) return false;
  if (withFence) {
    if (const BossFenceBehavior* fence = fence_.Get()) return fence->ValidatePosition(position, offset);
  }
  return true;
}

// Tries the ordinary check first and falls back to the way back into an arena only when a fence is
// up and the mover already stands on a refused spot.
bool StageFieldManager::AcceptsStep(Engine::Vec2 from, Engine::Vec2 to, Engine::Vec2 offset) const {
  if (ValidatePosition(to, offset, true)) return true;
  const BossFenceBehavior* fence = fence_.Get();
  if (fence == nullptr || ValidatePosition(from, offset, true)) return false;
  // The way back excuses a refusal by the fence, not one by the field.
  if (field_ && !field_->ValidatePosition(to)) return false;
  const Engine::Vec2 center = fence->Center();
  // Squared lengths order the same way as lengths, so no root is needed. With the centre at (0,
  // 0), a step from (10, 0) to (9, 0) compares 81 with 100 and is taken; one to (11, 0) gives 121
  // and is refused, as is a step that keeps the distance equal.
  return (to - center).SqrMagnitude() < (from - center).SqrMagnitude();
}

Engine::Vec2 StageFieldManager::GetIntersectionPoint(Engine::Vec2 start, Engine::Vec2 end, float offset,
                                                     bool withFence) const {
  if (withFence) {
    // The fence replaces the field here: its point is returned without asking the field as well.
    if (const BossFenceBehavior* fence = fence_.Get()) return fence->GetIntersectionPoint(start, end, offset);
  }
  return field_ ? field_->GetIntersectionPoint(start, end, offset) : end;
}

Engine::Vec2 StageFieldManager::GetRandomPositionOnBorder() {
  return field_ ? field_->GetRandomPositionOnBorder() : Engine::Vec2{};
}

namespace {
// Stands in for a missing layout and still writes the distance, so callers never read an unset
// value.
bool NotOutside(float& distance) {
  distance = 0.0f;
  return false;
}
}  // namespace

bool StageFieldManager::IsPointOutsideFieldRight(Engine::Vec2 point, float& distance) const {
  return field_ ? field_->IsPointOutsideRight(point, distance) : NotOutside(distance);
}
bool StageFieldManager::IsPointOutsideFieldLeft(Engine::Vec2 point, float& distance) const {
  return field_ ? field_->IsPointOutsideLeft(point, distance) : NotOutside(distance);
}
bool StageFieldManager::IsPointOutsideFieldTop(Engine::Vec2 point, float& distance) const {
  return field_ ? field_->IsPointOutsideTop(point, distance) : NotOutside(distance);
}
bool StageFieldManager::IsPointOutsideFieldBottom(Engine::Vec2 point, float& distance) const {
  return field_ ? field_->IsPointOutsideBottom(point, distance) : NotOutside(distance);
}

// ---------------------------------------------------------------- fences

Engine::Vec2 StageFieldManager::SpawnFence(Bossfight::BossType bossType, Engine::Vec2 offset) {
  // Has to come before fence_ is overwritten, since RemoveFence reaches the open arena only
  // through that pointer.
  if (fence_) RemoveFence();  // one arena at a time
  BossFenceBehavior* fence = PreparedFence(bossType);
  if (fence == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Warning, "field.fence_not_prepared",
                       "field: no fence was prepared for boss type " + std::to_string(static_cast<int>(bossType)) +
                           "; the fight has no arena");
  }
  // With no prepared fence this leaves fence_ empty, so later checks use the field alone. The
  // layout is still asked for a centre, with a null fence; without a layout the offset itself is
  // the centre, so (3, 4) gives (3, 4).
  fence_ = fence;
  const Engine::Vec2 center = field_ ? field_->GetBossSpawnPosition(fence, offset) : offset;
  if (fence != nullptr) fence->SpawnFence(center);
  return center;
}

void StageFieldManager::RemoveFence() {
  if (BossFenceBehavior* fence = fence_.Get()) fence->RemoveFence();
  fence_.Reset();
}

void StageFieldManager::RemovePropFromFence() {
  // Works only between SpawnFence and RemoveFence, while fence_ is set; otherwise no prop is
  // touched.
  const BossFenceBehavior* fence = fence_.Get();
  if (field_ && fence != nullptr) field_->RemovePropFromBossFence(*fence);
}

}  // namespace Brannoch
