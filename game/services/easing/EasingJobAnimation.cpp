/*
 * Answers questions about one batched position animation through a handle that stores its manager,
 * an index and a generation, never a pointer to the animation. Each call resolves these afresh,
 * and when nothing is found it returns a neutral value or does nothing.
 */
#include "game/services/easing/EasingJobAnimation.h"

#include "engine/scene/World.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/easing/EasingPositionJobRunner.h"

namespace Brannoch::Easing {

PositionEasingJobAnimation* EasingJobAnimation::Resolve() const {
  EasingManager* m = manager_.Get();
  EasingPositionJobRunner* runner = m != nullptr ? EasingManager::RunnerOf(*m) : nullptr;
  return runner != nullptr ? runner->Find(index_, generation_) : nullptr;
}

double EasingJobAnimation::StartTime() const {
  const PositionEasingJobAnimation* a = Resolve();
  return a != nullptr ? a->startTime : 0.0;
}
double EasingJobAnimation::EndTime() const {
  const PositionEasingJobAnimation* a = Resolve();
  return a != nullptr ? a->endTime : 0.0;
}
bool EasingJobAnimation::UseUnscaledTime() const {
  const PositionEasingJobAnimation* a = Resolve();
  return a != nullptr && a->useUnscaledTime;
}
EasingType EasingJobAnimation::GetEasingType() const {
  const PositionEasingJobAnimation* a = Resolve();
  return a != nullptr ? a->easingType : EasingType::Linear;
}
bool EasingJobAnimation::IsActive() const {
  const PositionEasingJobAnimation* a = Resolve();
  if (a == nullptr || !a->isValid) return false;
  // A successful Resolve means the manager is alive. Only the end is compared, so a waiting
  // animation counts as active: with start 2, end 5 and time 1 it is active but not started.
  return manager_->Now(a->useUnscaledTime) < a->endTime;
}
bool EasingJobAnimation::IsStarted() const {
  const PositionEasingJobAnimation* a = Resolve();
  if (a == nullptr) return false;
  // Does not look at isValid, so this can be true after Invalidate.
  return a->startTime <= manager_->Now(a->useUnscaledTime);
}
bool EasingJobAnimation::IsValid() const {
  const PositionEasingJobAnimation* a = Resolve();
  return a != nullptr && a->isValid;
}
EasingJobAnimation& EasingJobAnimation::SetOnFinish(Action finishCallback) {
  PositionEasingJobAnimation* a = Resolve();
  // On a missing or invalidated animation the callback is dropped without being called.
  if (a != nullptr && a->isValid) a->finishCallback = std::move(finishCallback);
  return *this;
}
void EasingJobAnimation::Invalidate() {
  // Only clears the flag; the callback is neither run nor removed here.
  if (PositionEasingJobAnimation* a = Resolve()) a->isValid = false;
}

}  // namespace Brannoch::Easing
