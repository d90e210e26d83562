#pragma once
// The damage numbers' three curves (scale, rise, opacity over normalised age
// 0..1) sampled once into a small fixed table, so the animation job reads a
// few floats per text instead of walking Hermite keys. Fifty samples are
// closer than a number's pop can show at 60 frames a second.
#include <array>

#include "game/services/easing/EasingCurve.h"

namespace Brannoch::UI {

struct CurveSample {
  float scale = 0.0f;     // times maxScale
  float position = 0.0f;  // times maxY
  float alpha = 1.0f;     // 0..1
};

class CurveSampleTable {
 public:
  static constexpr int SAMPLE_COUNT = 50;

  // Sample i is taken at t = i / 49. An alpha curve without keys keeps the
  // text opaque (an empty easing curve is the line t, which would fade it in);
  // a sample that is not a finite number reads 0 (alpha 1).
  void Build(const Easing::EasingCurve& scaleCurve, const Easing::EasingCurve& positionCurve,
             const Easing::EasingCurve& alphaCurve);

  // Linear between the two samples around `age`, clamped to 0..1; a
  // non-number counts as 1 (the end of the life).
  CurveSample Evaluate(float age) const;

  const CurveSample& operator[](int i) const { return samples_[static_cast<size_t>(i)]; }

 private:
  std::array<CurveSample, SAMPLE_COUNT> samples_{};
};

}  // namespace Brannoch::UI
