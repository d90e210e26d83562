#pragma once
// One timed action as the manager keeps it: an eased value, a wait, a
// condition or a next-(fixed-)frame call. Records are reused after the action
// ends (its generation moves on, so old handles read inactive), which keeps
// starting and finishing actions free of allocations once warmed up.
#include <cstdint>
#include <variant>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/services/easing/EasingCallbacks.h"
#include "game/services/easing/EasingCurve.h"
#include "game/services/easing/EasingType.h"

namespace Brannoch::Easing {

enum class TimedActionKind : uint8_t { Value, Wait, Condition, NextFrame, NextFixedFrame };

struct TimedAction {
  // ---- bookkeeping ----
  uint32_t generation = 1;   // handles carry it; it moves on when the action ends
  bool used = false;         // the record holds an action (maybe already ended, awaiting release)
  uint64_t sequence = 0;     // creation order, unique
  uint64_t createdFrame = 0;
  uint64_t createdFixedStep = 0;
  Engine::ObjectId owner;        // callbacks run only while this object lives
  Engine::ObjectId ownerObject;  // and, for a component owner, while its scene object is not being destroyed

  // ---- the action ----
  TimedActionKind kind = TimedActionKind::Value;
  bool isActive = false;
  bool unscaledTime = false;
  bool useCurve = false;
  EasingType easingType = EasingType::Linear;
  float delay = -1.0f;       // seconds still to wait before easing; -1 = none
  float duration = 0.0f;     // seconds
  float elapsed = 0.0f;      // seconds eased so far
  double dueTime = 0.0;      // waits: the clock value at which they fire
  float from[4] = {};        // eased values: up to four components (float, Vec2, Vec3, Color)
  float to[4] = {};
  Action finishCallback;
  Condition condition;
  std::variant<std::monostate, ValueCallback<float>, ValueCallback<Engine::Vec2>, ValueCallback<Engine::Vec3>,
               ValueCallback<Engine::Color>>
      valueCallback;
  EasingCurve curve;         // copied in; its key storage is reused
};

}  // namespace Brannoch::Easing
