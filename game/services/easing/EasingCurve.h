#pragma once
// A designer-authored easing curve: keyframes of (time, value) joined by
// cubic Hermite segments with the authored tangents. Outside its first and
// last key the curve holds the end values. An empty curve is the straight
// line (value = t), so a missing curve still animates.
#include <vector>

#include "engine/core/Fields.h"

namespace Brannoch::Easing {

struct EasingCurveKey {
  float time = 0.0f;        // progress 0..1 (any range works)
  float value = 0.0f;       // eased progress at `time`
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving the key
  void Fields(Engine::FieldVisitor& v) {
    v("time", time);
    v("value", value);
    v("inTangent", inTangent);
    v("outTangent", outTangent);
  }
};

struct EasingCurve {
  std::vector<EasingCurveKey> keys;  // sorted by time

  float Evaluate(float t) const;
  void Fields(Engine::FieldVisitor& v) { v("keys", keys); }
};

}  // namespace Brannoch::Easing
