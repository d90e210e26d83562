/*
 * Every call looks the action up afresh, first through the manager reference and then by index and
 * generation together. Setters write straight into the record found and return the handle for
 * chaining.
 */
#include "game/services/easing/IEasingCoroutine.h"

#include "game/services/easing/EasingManager.h"

namespace Brannoch::Easing {

bool IEasingCoroutine::IsActive() const {
  EasingManager* m = manager_.Get();
  return m != nullptr && m->FindLive(index_, generation_) != nullptr;
}

IEasingCoroutine& IEasingCoroutine::SetEasing(EasingType easingType) {
  if (EasingManager* m = manager_.Get()) {
    if (TimedAction* a = m->FindLive(index_, generation_)) {
      a->easingType = easingType;
      a->useCurve = false;
    }
  }
  return *this;
}

IEasingCoroutine& IEasingCoroutine::SetEasingCurve(const EasingCurve& curve) {
  if (EasingManager* m = manager_.Get()) {
    if (TimedAction* a = m->FindLive(index_, generation_)) {
      // Assigns into the record's own key list, so storage left from an earlier action is used
      // again.
      a->curve.keys.assign(curve.keys.begin(), curve.keys.end());
      a->useCurve = true;
    }
  }
  return *this;
}

IEasingCoroutine& IEasingCoroutine::SetOnFinish(Action callback) {
  if (EasingManager* m = manager_.Get()) {
    if (TimedAction* a = m->FindLive(index_, generation_)) a->finishCallback = std::move(callback);
  }
  return *this;
}

IEasingCoroutine& IEasingCoroutine::SetUnscaledTime(bool unscaledTime) {
  if (EasingManager* m = manager_.Get()) {
    TimedAction* a = m->FindLive(index_, generation_);
    // A wait's dueTime is a reading of the clock it was created on; changing clocks would fire it
    // at the wrong moment.
    if (a != nullptr && a->kind == TimedActionKind::Value) a->unscaledTime = unscaledTime;
  }
  return *this;
}

void IEasingCoroutine::Stop() {
  if (EasingManager* m = manager_.Get()) {
    if (TimedAction* a = m->FindLive(index_, generation_)) m->StopAction(*a);
  }
}

}  // namespace Brannoch::Easing
