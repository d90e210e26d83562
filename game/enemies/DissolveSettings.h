#pragma once
// How a thing melts away when it dies or is cleared: the "_Disolve" material
// value runs from 0 to 1 over `duration` along `dissolveCurve`.
#include "engine/core/Fields.h"
#include "game/services/easing/EasingCurve.h"

namespace Brannoch {

struct DissolveSettings {
  float duration = 0.5f;               // seconds of game time
  Easing::EasingCurve dissolveCurve;  // empty: linear

  void Fields(Engine::FieldVisitor& v) {
    v("duration", duration);
    v("dissolveCurve", dissolveCurve);
  }
};

}  // namespace Brannoch
