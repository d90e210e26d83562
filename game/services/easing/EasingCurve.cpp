/*
 * Finds the two keys around t with a linear search and blends their values and slopes into one
 * eased value.
 */
#include "game/services/easing/EasingCurve.h"

#include <cmath>

namespace Brannoch::Easing {

float EasingCurve::Evaluate(float t) const {
  if (keys.empty()) return t;
  // NaN fails both end checks below, and with a single key the search would then read past the
  // end.
  if (std::isnan(t)) return keys.back().value;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  size_t i = 1;
  while (i < keys.size() && keys[i].time < t) ++i;
  const EasingCurveKey& a = keys[i - 1];
  const EasingCurveKey& b = keys[i];
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;  // keys out of order or stacked: take the later one
  const float s = (t - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time, so span rescales them to s.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace Brannoch::Easing
