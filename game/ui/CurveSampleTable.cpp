/*
 * Samples three easing curves at evenly spaced times and later blends neighbouring samples to
 * answer for any age. Build must run before Evaluate gives curve values; until then each sample
 * holds its defaults. Replacing non-finite samples during Build keeps them out of every later
 * blend.
 */
#include "game/ui/CurveSampleTable.h"

#include <algorithm>
#include <cmath>

namespace Brannoch::UI {
namespace {
float Finite(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}
}  // namespace

void CurveSampleTable::Build(const Easing::EasingCurve& scaleCurve, const Easing::EasingCurve& positionCurve,
                             const Easing::EasingCurve& alphaCurve) {
  constexpr float LAST = static_cast<float>(SAMPLE_COUNT - 1);
  for (int i = 0; i < SAMPLE_COUNT; ++i) {
    const float t = static_cast<float>(i) / LAST;
    CurveSample& s = samples_[static_cast<size_t>(i)];
    s.scale = Finite(scaleCurve.Evaluate(t), 0.0f);
    s.position = Finite(positionCurve.Evaluate(t), 0.0f);
    s.alpha = alphaCurve.keys.empty() ? 1.0f : Finite(alphaCurve.Evaluate(t), 1.0f);
  }
}

CurveSample CurveSampleTable::Evaluate(float age) const {
  constexpr int LAST = SAMPLE_COUNT - 1;
  const float a = std::isnan(age) ? 1.0f : std::clamp(age, 0.0f, 1.0f);
  const float d = a * static_cast<float>(LAST);
  // a is within 0..1, so the cast is of a value in 0..49.
  const int k = std::min(static_cast<int>(d), LAST);
  // At age 1, d is 49, so k and next are both 49 and the last sample is returned without reading
  // past the table.
  const int next = std::min(k + 1, LAST);
  // For example, age 0.25 gives d = 12.25, so the result lies a quarter of the way from sample 12
  // to sample 13.
  const float f = d - static_cast<float>(k);
  const CurveSample& lo = samples_[static_cast<size_t>(k)];
  const CurveSample& hi = samples_[static_cast<size_t>(next)];
  return {lo.scale + (hi.scale - lo.scale) * f, lo.position + (hi.position - lo.position) * f,
          lo.alpha + (hi.alpha - lo.alpha) * f};
}

}  // namespace Brannoch::UI
