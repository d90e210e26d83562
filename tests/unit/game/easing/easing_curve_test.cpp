// Authored curves: Hermite segments through the keys, held ends, and safe
// answers for empty or stacked keys.
#include <gtest/gtest.h>

#include <cmath>

#include "game/services/easing/EasingCurve.h"

namespace {

using Brannoch::Easing::EasingCurve;

TEST(EasingCurveTest, EvaluatesThroughItsKeysAndHoldsItsEnds) {
  EasingCurve straight;
  // A key holds its time, its value and two slopes. Slopes of 1 between (0, 0) and (1, 1) make the
  // segment the identity.
  straight.keys = {{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
  EasingCurve flatEnds;  // smoothstep: zero slopes at both keys
  flatEnds.keys = {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
  EasingCurve bump;
  bump.keys = {{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
  struct Case {
    const EasingCurve* curve;
    float t;
    float expected;
  };
  // Smoothstep at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625. NaN is expected to give the last
  // key's value.
  const Case cases[] = {
      {&straight, 0.25f, 0.25f}, {&straight, 0.8f, 0.8f},   {&flatEnds, 0.5f, 0.5f},
      {&flatEnds, 0.25f, 0.15625f}, {&bump, 0.5f, 2.0f},    {&bump, 0.75f, 1.5f},
      {&bump, -1.0f, 0.0f},      {&bump, 3.0f, 1.0f},       {&straight, NAN, 1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5f) << "t = " << c.t;
}

TEST(EasingCurveTest, EmptyOrStackedKeysStillGiveANumber) {
  EasingCurve empty;
  // With no keys the curve hands back t itself.
  EXPECT_EQ(empty.Evaluate(0.3f), 0.3f);
  EasingCurve stacked;
  stacked.keys = {{0.5f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}};
  // Both keys share one time, so the segment has zero width; any finite answer will do there.
  EXPECT_TRUE(std::isfinite(stacked.Evaluate(0.5f)));
  EXPECT_EQ(stacked.Evaluate(0.7f), 1.0f);
}

}  // namespace
