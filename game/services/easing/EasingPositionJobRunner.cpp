/*
 * Moves many objects towards their targets, with the positions computed in a parallel job. Update
 * activates waiting animations whose start time has come, refreshes the targets and schedules the
 * job; LateUpdate waits for it, writes the positions to the transforms and runs finish callbacks.
 * An animation's record lives in a pooled slot, while the job's input and output sit in parallel
 * arrays where row i belongs to activeAnimations_[i]. Those arrays must not change size while the
 * job runs, so isJobRunning_ sends new animations to the waiting list.
 */
#include "game/services/easing/EasingPositionJobRunner.h"

#include <cmath>

#include "engine/scene/World.h"
#include "game/services/easing/EasingManager.h"

namespace Brannoch::Easing {
namespace {
constexpr size_t INITIAL_WAITING = 10;
constexpr size_t INITIAL_ACTIVE = 50;

// Transforms can be destroyed from outside; so can their scene objects (the
// component then lives until the end of the frame).
Engine::Transform* Live(const Engine::Ref<Engine::Transform>& ref) {
  Engine::Transform* t = ref.Get();
  if (t == nullptr || t->IsDestroying() || t->GetGameObject().IsDestroying()) return nullptr;
  return t;
}
}  // namespace

EasingPositionJobRunner::EasingPositionJobRunner(EasingManager& manager) : manager_(manager) {
  waitingAnimations_.reserve(INITIAL_WAITING);
  activeAnimations_.reserve(INITIAL_ACTIVE);
  slots_.reserve(INITIAL_ACTIVE);
  freeSlots_.reserve(INITIAL_ACTIVE);
  timeData_.reserve(INITIAL_ACTIVE);
  useUnscaledTime_.reserve(INITIAL_ACTIVE);
  easingFunctions_.reserve(INITIAL_ACTIVE);
  startPositions_.reserve(INITIAL_ACTIVE);
  targets_.reserve(INITIAL_ACTIVE);
  positions_.reserve(INITIAL_ACTIVE);
}

// The job works on raw pointers into the arrays, so it has to be done before the members are
// destroyed.
EasingPositionJobRunner::~EasingPositionJobRunner() { doPosition2DJobHandle_.Complete(); }

PositionEasingJobAnimation* EasingPositionJobRunner::Find(uint32_t index, uint32_t generation) {
  if (index >= slots_.size()) return nullptr;
  PositionEasingJobAnimation& a = *slots_[index];
  return a.used && a.generation == generation ? &a : nullptr;
}

EasingJobAnimation EasingPositionJobRunner::Start(Engine::Transform& transform, Engine::Transform& target,
                                                  float duration, float delay, bool useUnscaledTime,
                                                  EasingType easingType) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back(std::make_unique<PositionEasingJobAnimation>());
  }
  PositionEasingJobAnimation& a = *slots_[index];
  const double now = manager_.Now(useUnscaledTime);
  a.used = true;
  // At time 10, a delay of 0.5 and a duration of 2 give a span from 10.5 to 12.5 on the chosen
  // clock.
  a.startTime = now + static_cast<double>(delay);
  a.endTime = a.startTime + static_cast<double>(duration);
  a.useUnscaledTime = useUnscaledTime;
  a.easingType = easingType;
  a.finishCallback.Reset();
  a.transform = &transform;
  a.targetTransform = &target;
  a.isValid = true;
  a.lastTarget = target.Position().XY();
  const EasingJobAnimation handle{&manager_, index, a.generation};
  AddJobAnimaiton(index, now);
  return handle;
}

void EasingPositionJobRunner::AddJobAnimaiton(uint32_t index, double now) {
  // Activating appends to the arrays, which could move them while workers read them. With a job
  // running, even an animation without delay waits for the next Update.
  if (slots_[index]->startTime <= now && !isJobRunning_) {
    Activate(index);
  } else {
    waitingAnimations_.push_back(index);
  }
}

// Appends one row to all seven parallel arrays; MoveEntry and ShrinkTo must cover the same set or
// the rows fall out of step. The start position is read now and not in Start, so movement during
// the delay counts.
void EasingPositionJobRunner::Activate(uint32_t index) {
  PositionEasingJobAnimation& a = *slots_[index];
  activeAnimations_.push_back(index);
  timeData_.push_back({a.startTime, a.endTime});
  useUnscaledTime_.push_back(a.useUnscaledTime ? 1.0f : 0.0f);
  easingFunctions_.push_back(EasingFunctions::Get(a.easingType));
  const Engine::Transform* t = Live(a.transform);
  // The zero start for a lost transform is a mere filler: the next pass drops the entry before
  // writing any position.
  const Engine::Vec2 start = t != nullptr ? t->Position().XY() : Engine::Vec2{};
  startPositions_.push_back(start);
  if (const Engine::Transform* target = Live(a.targetTransform)) a.lastTarget = target->Position().XY();
  targets_.push_back(a.lastTarget);
  // The result starts where the object is: an animation activated after the
  // job ran (by a finish callback in LateUpdate) is written this very frame.
  positions_.push_back(start);
}

// Callers move rows towards the front, to an index not above the source, so no row still to be
// visited is overwritten.
void EasingPositionJobRunner::MoveEntry(size_t from, size_t to) {
  if (from == to) return;
  activeAnimations_[to] = activeAnimations_[from];
  timeData_[to] = timeData_[from];
  useUnscaledTime_[to] = useUnscaledTime_[from];
  easingFunctions_[to] = easingFunctions_[from];
  startPositions_[to] = startPositions_[from];
  targets_[to] = targets_[from];
  positions_[to] = positions_[from];
}

void EasingPositionJobRunner::ShrinkTo(size_t count) {
  activeAnimations_.resize(count);
  timeData_.resize(count);
  useUnscaledTime_.resize(count);
  easingFunctions_.resize(count);
  startPositions_.resize(count);
  targets_.resize(count);
  positions_.resize(count);
}

// Raising the generation makes old handles fail in Find. The caller must also drop the index from
// its list, since the slot can be handed out again at once.
void EasingPositionJobRunner::Release(uint32_t index) {
  PositionEasingJobAnimation& a = *slots_[index];
  a.used = false;
  a.isValid = false;
  a.finishCallback.Reset();
  a.transform.Reset();
  a.targetTransform.Reset();
  if (++a.generation == 0) a.generation = 1;
  freeSlots_.push_back(index);
}

bool EasingPositionJobRunner::HasStarted(const PositionEasingJobAnimation& a, double scaledTime,
                                         double unscaledTime) const {
  return a.startTime <= (a.useUnscaledTime ? unscaledTime : scaledTime);
}

void EasingPositionJobRunner::Update(double scaledTime, double unscaledTime) {
  CompleteJob();  // only ever running here if a LateUpdate was skipped
  // Started waiting animations join, in list order.
  size_t keep = 0;
  // Compacts in place: of waiting slots 4, 7 and 9 with 7 due, 4 and 9 move up and 7 joins the
  // active rows.
  for (size_t i = 0; i < waitingAnimations_.size(); ++i) {
    const uint32_t index = waitingAnimations_[i];
    PositionEasingJobAnimation& a = *slots_[index];
    if (!a.isValid || Live(a.transform) == nullptr) {
      Release(index);
    } else if (HasStarted(a, scaledTime, unscaledTime)) {
      Activate(index);
    } else {
      waitingAnimations_[keep++] = index;
    }
  }
  waitingAnimations_.resize(keep);

  // Follow the targets; drop what can no longer move.
  keep = 0;
  for (size_t i = 0; i < activeAnimations_.size(); ++i) {
    const uint32_t index = activeAnimations_[i];
    PositionEasingJobAnimation& a = *slots_[index];
    if (!a.isValid || Live(a.transform) == nullptr) {
      Release(index);
      continue;
    }
    // If the target is gone, the animation carries on to the last position seen.
    if (const Engine::Transform* target = Live(a.targetTransform)) a.lastTarget = target->Position().XY();
    targets_[i] = a.lastTarget;
    MoveEntry(i, keep++);
  }
  ShrinkTo(keep);
  if (activeAnimations_.empty()) return;

  // Taken after the last resize of this pass, as growing an array could leave these pointers
  // dangling.
  const TimeSpan* times = timeData_.JobData();
  const float* unscaled = useUnscaledTime_.JobData();
  const EasingFunction* functions = easingFunctions_.JobData();
  const Engine::Vec2* starts = startPositions_.JobData();
  const Engine::Vec2* targets = targets_.JobData();
  Engine::Vec2* positions = positions_.JobData();
  doPosition2DJobHandle_ = Engine::Jobs::ParallelFor(
      static_cast<int>(activeAnimations_.size()), BATCH_SIZE,
      [times, unscaled, functions, starts, targets, positions, scaledTime, unscaledTime](int i) {
        const double now = unscaled[i] == 1.0f ? unscaledTime : scaledTime;
        const TimeSpan span = times[i];
        float t = 1.0f;  // a span of nothing is over at once
        if (span.end > span.start) {
          // Halfway values follow the clock, not summed steps: in a span from 10.5 to 12.5, time
          // 11 gives 0.25. Times outside the span are clamped to 0 or 1.
          const double progress = (now - span.start) / (span.end - span.start);
          t = std::isnan(progress) ? 1.0f : static_cast<float>(progress < 0.0 ? 0.0 : (progress > 1.0 ? 1.0 : progress));
        }
        // At the end the object lands on the target itself, not on start + (target - start) rounded.
        positions[i] = t >= 1.0f ? targets[i] : starts[i] + (targets[i] - starts[i]) * functions[i](t);
      });
  doPosition2DJobHandle_.Hold(timeData_).Hold(useUnscaledTime_).Hold(easingFunctions_);
  doPosition2DJobHandle_.Hold(startPositions_).Hold(targets_).Hold(positions_);
  isJobRunning_ = true;
}

void EasingPositionJobRunner::LateUpdate(double scaledTime, double unscaledTime) {
  if (isJobRunning_) {
    doPosition2DJobHandle_.Complete();
    isJobRunning_ = false;
  }
  // Finish callbacks may start animations: they are appended and handled in this same pass.
  size_t keep = 0;
  // The size is read anew each round because a callback's Start can append rows. References to
  // records survive this, as each slot is allocated on its own.
  for (size_t i = 0; i < activeAnimations_.size(); ++i) {
    const uint32_t index = activeAnimations_[i];
    PositionEasingJobAnimation& a = *slots_[index];
    Engine::Transform* t = Live(a.transform);
    if (!a.isValid || t == nullptr) {
      Release(index);
      continue;
    }
    const Engine::Vec2 p = positions_[i];
    t->SetPosition(Engine::Vec3{p.x, p.y, 0.0f});
    if ((a.useUnscaledTime ? unscaledTime : scaledTime) >= a.endTime) {
      // Moved out of the slot so that clearing or reusing the slot during the call cannot destroy
      // the running callback.
      Action callback = std::move(a.finishCallback);
      const uint32_t generation = a.generation;
      a.isValid = false;  // over: its handle reads invalid inside the callback too
      if (callback) callback();
      // A changed generation means the slot was released during the callback. Releasing it again
      // would list its index as free twice.
      if (slots_[index]->generation == generation) Release(index);
      continue;
    }
    MoveEntry(i, keep++);
  }
  ShrinkTo(keep);
}

void EasingPositionJobRunner::CompleteJob() {
  doPosition2DJobHandle_.Complete();
  isJobRunning_ = false;
}

// Waits for the job first, since the arrays it uses are given up below. Pending finish callbacks
// are dropped without being run, and clearing used makes Find return null for remaining handles.
void EasingPositionJobRunner::Shutdown() {
  doPosition2DJobHandle_.Complete();
  isJobRunning_ = false;
  waitingAnimations_.clear();
  activeAnimations_.clear();
  timeData_.Release();
  useUnscaledTime_.Release();
  easingFunctions_.Release();
  startPositions_.Release();
  targets_.Release();
  positions_.Release();
  for (auto& slot : slots_) {
    slot->finishCallback.Reset();
    slot->used = false;
  }
}

}  // namespace Brannoch::Easing
