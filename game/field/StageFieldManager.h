#pragma once
// The ground a run is played on, and every question about where things may
// be: inside the field, inside a boss fence, on the border. At run start it
// makes the layout the stage asks for and prepares one fence per boss kind
// on the stage's timeline (kept inactive, reused by every fight against that
// kind); from then on it steps the layout every frame and answers for it.
// It is its world's StageFieldManager service while it lives.
#include <map>
#include <memory>

#include "engine/content/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"
#include "game/bosses/BossFenceBehavior.h"
#include "game/bosses/BossType.h"
#include "game/bosses/BossfightData.h"

namespace Engine {
class PlayableDirector;
struct TimelineAsset;
}  // namespace Engine

namespace Brannoch {

class IFieldBehavior;
struct StageData;

class StageFieldManager : public Engine::Behaviour {
  ENGINE_COMPONENT(StageFieldManager)

 public:
  // Authored: where each boss kind's fence template is found.
  Engine::AssetRef<Bossfight::BossfightDatabase> bossfightDatabase;

  StageFieldManager();
  ~StageFieldManager() override;

  // The field of the current world's game scene, or null.
  static StageFieldManager* Instance();

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Makes the stage's layout and its fences. Called once by the stage
  // controller at run start; `director` may be null (the stage's own timeline
  // is read for the boss clips).
  void Init(const StageData& stageData, Engine::PlayableDirector* director);

  // True when the field accepts `position` and, while a fence is up and
  // `withFence` is set, the fence accepts it for a mover of extent `offset`.
  bool ValidatePosition(Engine::Vec2 position, Engine::Vec2 offset, bool withFence) const;
  // A step of a mover of extent `offset` from `from` to `to`: taken when the
  // field and the fence accept `to`, and also when `from` is refused too and
  // the step brings the mover closer to the arena's centre, so a hero caught
  // outside an arena (closed where the field had room for it) can walk back.
  bool AcceptsStep(Engine::Vec2 from, Engine::Vec2 to, Engine::Vec2 offset) const;
  // Where the path from `start` to `end` leaves the fence (when one is up and
  // `withFence` is set) or else the field, `offset` inside it.
  Engine::Vec2 GetIntersectionPoint(Engine::Vec2 start, Engine::Vec2 end, float offset, bool withFence) const;
  Engine::Vec2 GetRandomPositionOnBorder();
  bool IsPointOutsideFieldRight(Engine::Vec2 point, float& distance) const;
  bool IsPointOutsideFieldLeft(Engine::Vec2 point, float& distance) const;
  bool IsPointOutsideFieldTop(Engine::Vec2 point, float& distance) const;
  bool IsPointOutsideFieldBottom(Engine::Vec2 point, float& distance) const;

  // Closes the arena prepared for `bossType` around the hero plus `offset`
  // (moved to fit the field) and returns its centre, where the boss goes. A
  // kind with no prepared fence gets no arena (one warning), and the centre
  // is still returned.
  Engine::Vec2 SpawnFence(Bossfight::BossType bossType, Engine::Vec2 offset);
  // Opens the arena of the fight in progress; nothing when none is up.
  void RemoveFence();
  // Dissolves the props inside the arena of the fight in progress.
  void RemovePropFromFence();

  IFieldBehavior* Field() const { return field_.get(); }
  // The fence of the fight in progress, or null.
  BossFenceBehavior* Fence() const;
  // The fence prepared for `bossType`, or null.
  BossFenceBehavior* PreparedFence(Bossfight::BossType bossType) const;

 private:
  void PrepareFences(const Engine::TimelineAsset* timeline);

  std::unique_ptr<IFieldBehavior> field_;
  std::map<Bossfight::BossType, Engine::Ref<BossFenceBehavior>> fences_;
  Engine::Ref<BossFenceBehavior> fence_;
};

}  // namespace Brannoch
