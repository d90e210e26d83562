#pragma once
// The handle of one batched position animation (EasingExtensions::
// DoPositionJob). Like IEasingCoroutine it is a small value that reads
// inactive and ignores calls once the animation is over or its manager gone.
#include <cstdint>

#include "engine/core/Object.h"
#include "game/services/easing/EasingCallbacks.h"
#include "game/services/easing/EasingType.h"

namespace Brannoch::Easing {

class EasingManager;
struct PositionEasingJobAnimation;

class EasingJobAnimation {
 public:
  EasingJobAnimation() = default;
  EasingJobAnimation(EasingManager* manager, uint32_t index, uint32_t generation)
      : manager_(manager), index_(index), generation_(generation) {}

  double StartTime() const;  // seconds on its clock; 0 once over
  double EndTime() const;
  bool UseUnscaledTime() const;
  EasingType GetEasingType() const;
  // Its clock has not yet reached the end time (false once it is over).
  bool IsActive() const;
  // Its clock has reached the start time (the delay is over).
  bool IsStarted() const;
  // False once invalidated or over; an invalid animation is dropped unmoved and unfinished.
  bool IsValid() const;
  EasingJobAnimation& SetOnFinish(Action finishCallback);
  // Cancels: the object stays where it is and no finish callback runs.
  void Invalidate();

 private:
  PositionEasingJobAnimation* Resolve() const;
  Engine::Ref<EasingManager> manager_;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace Brannoch::Easing
