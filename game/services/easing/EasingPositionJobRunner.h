#pragma once
// Moves many objects towards moving targets at once (drops flying to the
// player). The per-frame work is a parallel job over structure-of-arrays
// data in batches of 16: scheduled in the manager's Update, completed in its
// LateUpdate, which then writes the results and finishes the animations that
// reached their end time. Between the two the arrays belong to the job;
// animations added meanwhile wait in a list and join in the next Update.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/jobs/JobArray.h"
#include "engine/jobs/Jobs.h"
#include "game/services/easing/EasingFunctions.h"
#include "game/services/easing/EasingJobAnimation.h"

namespace Brannoch::Easing {

struct PositionEasingJobAnimation {
  uint32_t generation = 1;
  bool used = false;
  double startTime = 0.0;  // seconds on its clock
  double endTime = 0.0;
  bool useUnscaledTime = false;
  EasingType easingType = EasingType::Linear;
  Action finishCallback;
  Engine::Ref<Engine::Transform> transform;        // the moved object; the animation ends silently without it
  Engine::Ref<Engine::Transform> targetTransform;  // the followed object; its last place is kept if it goes
  bool isValid = false;
  Engine::Vec2 lastTarget;
};

class EasingPositionJobRunner {
 public:
  static constexpr int BATCH_SIZE = 16;

  explicit EasingPositionJobRunner(EasingManager& manager);
  ~EasingPositionJobRunner();
  EasingPositionJobRunner(const EasingPositionJobRunner&) = delete;
  EasingPositionJobRunner& operator=(const EasingPositionJobRunner&) = delete;

  // Starts an animation of `transform` to `target`, `delay` seconds from now.
  EasingJobAnimation Start(Engine::Transform& transform, Engine::Transform& target, float duration, float delay,
                           bool useUnscaledTime, EasingType easingType);

  void Update(double scaledTime, double unscaledTime);      // the manager's Update: schedule
  void LateUpdate(double scaledTime, double unscaledTime);  // the manager's LateUpdate: complete and apply
  void CompleteJob();  // waits for a running job; its results are dropped, the next Update schedules again
  void Shutdown();     // waits for a running job, frees everything

  size_t ActiveCount() const { return activeAnimations_.size(); }
  size_t WaitingCount() const { return waitingAnimations_.size(); }
  bool IsJobRunning() const { return isJobRunning_; }

  PositionEasingJobAnimation* Find(uint32_t index, uint32_t generation);

 private:
  struct TimeSpan {
    double start;
    double end;
  };
  void AddJobAnimaiton(uint32_t index, double now);
  void Activate(uint32_t index);
  void MoveEntry(size_t from, size_t to);
  void ShrinkTo(size_t count);
  void Release(uint32_t index);
  bool HasStarted(const PositionEasingJobAnimation& a, double scaledTime, double unscaledTime) const;

  EasingManager& manager_;
  std::vector<std::unique_ptr<PositionEasingJobAnimation>> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> waitingAnimations_;
  std::vector<uint32_t> activeAnimations_;
  // One entry per active animation, index-aligned with activeAnimations_.
  Engine::Jobs::JobArray<TimeSpan> timeData_;
  Engine::Jobs::JobArray<float> useUnscaledTime_;  // 1.0 = real time, 0.0 = game time
  Engine::Jobs::JobArray<EasingFunction> easingFunctions_;
  Engine::Jobs::JobArray<Engine::Vec2> startPositions_;
  Engine::Jobs::JobArray<Engine::Vec2> targets_;
  Engine::Jobs::JobArray<Engine::Vec2> positions_;
  bool isJobRunning_ = false;
  Engine::Jobs::JobHandle doPosition2DJobHandle_;
};

}  // namespace Brannoch::Easing
