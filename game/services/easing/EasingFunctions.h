#pragma once
// The 31 easing curves: map a progress t in [0, 1] to an eased progress.
// Back and Elastic overshoot the range on purpose; t outside [0, 1] is not
// clamped here (callers that want clamping clamp first).
#include "game/services/easing/EasingType.h"

namespace Brannoch::Easing {

using EasingFunction = float (*)(float t);

namespace EasingFunctions {

// Indexed by EasingType.
extern const EasingFunction Functions[EASING_TYPE_COUNT];

// The curve of `easingType`; a type outside the table gives Linear.
EasingFunction Get(EasingType easingType);
// The eased progress; a type outside the table returns t unchanged.
float ApplyEasing(float t, EasingType easingType);
// |a - b| < 0.00001: how the curves tell the end points apart from the rest.
bool Approximately(float a, float b);

}  // namespace EasingFunctions
}  // namespace Brannoch::Easing
