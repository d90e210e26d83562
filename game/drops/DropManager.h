#pragma once
// Everything a run leaves on the ground for the hero to collect: one pool per
// drop kind, placement on request (the spawner's death handling, the quest
// logic), and collection. A drop lying within the hero's magnet radius flies
// into the hero and then applies its effect.
//
// The radius test runs every frame as a parallel job over a flat array of
// positions, in batches of 64: scheduled in Update, completed in LateUpdate.
// In between the arrays belong to the job, so a drop placed meanwhile waits
// in `waitingDrop` for the next frame and a magnet collected meanwhile is
// deferred to LateUpdate. Lying drops never move, so the position recorded
// when a drop was added stays right; the arrays stay aligned with the list
// through swap-with-last removal.
//
// One per game scene; while it lives it is its world's DropManager service.
// The stage controller calls Init at the start of a run.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/jobs/JobArray.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "game/drops/DropBehavior.h"
#include "game/drops/DropData.h"
#include "game/drops/RunPickUpEffects.h"
#include "game/services/pool/PoolComponent.h"

namespace Brannoch {

class DropManager : public Engine::Behaviour {
  ENGINE_COMPONENT(DropManager)

 public:
  static constexpr int JOB_BATCH_SIZE = 64;

  // The drop manager of the current world's game scene, or null.
  static DropManager* Instance();

  Engine::AssetRef<DropDatabase> database;
  int32_t poolStartingSize = 100;      // drops made per kind at Init (one more is made)
  int32_t initialCapacity = 500;       // lying drops the arrays hold before they grow
  float flyInDuration = 0.25f;         // seconds of game time from the ground to the hero
  float radiusPickUpStagger = 0.002f;  // seconds between the fly-ins of one frame's radius collection
  float magnetPickUpStagger = 0.001f;  // seconds between the fly-ins of a magnet pick-up

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // ---- the run's operations, in slot order ----
  // Builds the pools and arrays; a second call changes nothing.
  virtual void Init();
  virtual void MoveWaitingDropToActive();
  // Collects every lying drop whose kind is affected by magnets.
  virtual void PickUpAllDrop();
  virtual void PickUpAll();
  // True when the kind's cooldown has passed since its last drop. Callers
  // rolling random drops ask first; forced drops (rewards, quests) do not.
  virtual bool CheckDropCooldown(DropType dropType);
  // Places one drop of that kind; null (after one error per kind) when the
  // database has no such kind or Init has not run.
  virtual DropBehavior* Drop(DropType dropType, Engine::Vec3 position);
  virtual void AddDropToList(DropBehavior& drop);

  // Where the drops' effects go: the world's IPickUpEffects service, else
  // the run's real managers.
  IPickUpEffects& Effects();

  bool IsInitialized() const { return initialized_; }
  size_t LyingCount() const { return dropList_.size(); }
  size_t WaitingCount() const { return waitingDrop_.size(); }
  bool IsJobRunning() const { return isJobRunning_; }
  // The kind's pool, or null.
  const Pool::PoolComponent<DropBehavior>* PoolOf(DropType dropType) const;
  // What the fly-ins aim at: kept on the hero's centre every frame.
  Engine::Transform* FlyInTarget() const;

  // ---- used by the drops ----
  // Makes the kind's pick-up particle pool on first use (none without a template).
  void PrepareParticlePool(DropType dropType, Engine::GameObject* particleTemplate);
  void PlayPickUpParticle(DropType dropType, Engine::Vec3 position, float disableDelay);

 private:
  struct Kind {
    DropType type{};
    const DropData* data = nullptr;
    std::unique_ptr<Pool::PoolComponent<DropBehavior>> pool;
    double lastTimeDropped = 0.0;  // game time
  };
  struct ParticlePool {
    DropType type{};
    std::unique_ptr<Pool::PoolComponent<Engine::ParticleSystem>> pool;
  };

  Kind* FindKind(DropType dropType);
  void ReportUnknownKind(DropType dropType);
  void FollowPlayer();
  bool CanFlyIn();
  void StartFlyIn(DropBehavior& drop, float delay);
  void RemoveAt(size_t index);
  double Now() const;

  std::vector<Kind> kinds_;
  std::vector<ParticlePool> particlePools_;
  std::vector<Engine::Ref<DropBehavior>> dropList_;
  std::vector<Engine::Ref<DropBehavior>> waitingDrop_;
  // Index-aligned with dropList_.
  Engine::Jobs::JobArray<Engine::Vec2> dropPositions_;
  Engine::Jobs::JobArray<uint8_t> isInside_;  // 1 = inside the magnet radius
  Engine::Jobs::JobHandle insideMagnetJob_;
  bool isJobRunning_ = false;
  bool pickUpAllWhenFinished_ = false;
  bool initialized_ = false;
  bool reportedNotInitialized_ = false;
  bool reportedNoFlyIn_ = false;
  std::vector<DropType> reportedUnknown_;
  Engine::Ref<Engine::GameObject> flyInTarget_;
  RunPickUpEffects runEffects_;
};

}  // namespace Brannoch
