#pragma once
// The handle every timed action returns. It is a small value (copy it
// freely): the action itself lives in the manager. Once the action finished
// or was stopped, or its manager is gone, the handle reads inactive and every
// call on it does nothing, so a caller never has to know whether it is late.
//
//   EasingManager::DoFloat(*this, 0, 1, 0.3f, [this](float v) { SetAlpha(v); })
//       .SetEasing(EasingType::SineOut)
//       .SetOnFinish([this] { Hide(); });
#include <cstdint>

#include "engine/core/Object.h"
#include "game/services/easing/EasingCallbacks.h"
#include "game/services/easing/EasingType.h"

namespace Brannoch::Easing {

class EasingManager;
struct EasingCurve;

class IEasingCoroutine {
 public:
  IEasingCoroutine() = default;  // empty: inactive
  IEasingCoroutine(EasingManager* manager, uint32_t index, uint32_t generation)
      : manager_(manager), index_(index), generation_(generation) {}

  // True from creation until the action finished or was stopped.
  bool IsActive() const;
  // Chooses an easing function (and drops a curve chosen before).
  IEasingCoroutine& SetEasing(EasingType easingType);
  // Uses an authored curve instead of an easing function; the curve is copied.
  IEasingCoroutine& SetEasingCurve(const EasingCurve& curve);
  // Runs once when the action completes normally (never on Stop).
  IEasingCoroutine& SetOnFinish(Action callback);
  // Eased values only: real time instead of game time. Waits keep the clock
  // they were created with.
  IEasingCoroutine& SetUnscaledTime(bool unscaledTime);
  // Cancels: no callback of any kind runs afterwards.
  void Stop();

 private:
  Engine::Ref<EasingManager> manager_;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace Brannoch::Easing
