/*
 * Holds the easing formulas and the table that picks one by EasingType; ApplyEasing goes through
 * Get, which falls back to Linear. The curves depend on t alone and share no state. Within a
 * family, Out is In mirrored as 1 - In(1 - t), and InOut fits both into halves that meet at 0.5.
 * Bounce is built the other way round, from BounceOut.
 */
#include "game/services/easing/EasingFunctions.h"

#include <cmath>

namespace Brannoch::Easing::EasingFunctions {
namespace {

constexpr float PI = 3.14159265358979323846f;
constexpr float HALF_PI = PI / 2.0f;
// Thirteen quarter turns put the sine at 1 when t = 1, so ElasticIn ends on 1 and ElasticOut
// starts at 0.
constexpr float ELASTIC_OMEGA = 13.0f * HALF_PI;  // 20.420353

float Power(float x, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= x;
  return r;
}
template <int N>
float PowerIn(float t) {
  return Power(t, N);
}
template <int N>
float PowerOut(float t) {
  return 1.0f - Power(1.0f - t, N);
}
template <int N>
float PowerInOut(float t) {
  // The factors make the halves meet: for N = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75
  // gives 1 - 0.25 / 2 = 0.875.
  return t < 0.5f ? Power(2.0f, N - 1) * Power(t, N) : 1.0f - Power(2.0f - 2.0f * t, N) / 2.0f;
}

float Linear(float t) { return t; }

float SineIn(float t) { return std::sin((t - 1.0f) * HALF_PI) + 1.0f; }
float SineOut(float t) { return std::sin(t * HALF_PI); }
float SineInOut(float t) { return (1.0f - std::cos(t * PI)) / 2.0f; }

// Needs t within -1..1; beyond that the root is of a negative number and the result is NaN.
float CircIn(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float CircOut(float t) { return std::sqrt((2.0f - t) * t); }
float CircInOut(float t) {
  if (t < 0.5f) return (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f;
  return (std::sqrt(-(2.0f * t - 3.0f) * (2.0f * t - 1.0f)) + 1.0f) / 2.0f;
}

// At t = 0 the formula alone gives 2^-10, about 0.001, so the end point is returned as is; ExpoOut
// does the same at 1.
float ExpoIn(float t) { return Approximately(t, 0.0f) ? t : std::exp2(10.0f * (t - 1.0f)); }
float ExpoOut(float t) { return Approximately(t, 1.0f) ? t : 1.0f - std::exp2(-10.0f * t); }
float ExpoInOut(float t) {
  if (Approximately(t, 0.0f) || Approximately(t, 1.0f)) return t;
  if (t < 0.5f) return std::exp2(20.0f * t - 10.0f) / 2.0f;
  return 1.0f - std::exp2(10.0f - 20.0f * t) / 2.0f;
}

float ElasticIn(float t) { return std::sin(ELASTIC_OMEGA * t) * std::exp2(10.0f * (t - 1.0f)); }
float ElasticOut(float t) { return std::sin(-ELASTIC_OMEGA * (t + 1.0f)) * std::exp2(-10.0f * t) + 1.0f; }
float ElasticInOut(float t) {
  if (t < 0.5f) return std::sin(ELASTIC_OMEGA * 2.0f * t) * std::exp2(10.0f * (2.0f * t - 1.0f)) / 2.0f;
  return (std::sin(-ELASTIC_OMEGA * 2.0f * t) * std::exp2(-10.0f * (2.0f * t - 1.0f)) + 2.0f) / 2.0f;
}

// The overshoot comes from the sine term; there is no overshoot constant.
float BackCore(float f) { return f * f * f - f * std::sin(PI * f); }
// BackCore(0.5) = 0.125 - 0.5 = -0.375, so halfway BackIn is below 0 and BackOut is at 1.375.
float BackIn(float t) { return BackCore(t); }
float BackOut(float t) { return 1.0f - BackCore(1.0f - t); }
float BackInOut(float t) {
  if (t < 0.5f) return BackCore(2.0f * t) / 2.0f;
  return (1.0f - BackCore(2.0f - 2.0f * t)) / 2.0f + 0.5f;
}

float BounceOut(float t) {
  // Four parabolas that meet at 1 where t is 4/11, 8/11 and 0.9, and end at 1. Changing one
  // coefficient breaks a join. The first dip is lowest at t = 6/11, with 0.7.
  if (t < 4.0f / 11.0f) return 121.0f * t * t / 16.0f;
  if (t < 8.0f / 11.0f) return 9.075f * t * t - 9.9f * t + 3.4f;
  if (t < 0.9f) return 12.066482f * t * t - 19.635458f * t + 8.898061f;
  return 10.8f * t * t - 20.52f * t + 10.72f;
}
float BounceIn(float t) { return 1.0f - BounceOut(1.0f - t); }
float BounceInOut(float t) {
  if (t < 0.5f) return BounceIn(2.0f * t) / 2.0f;
  return BounceOut(2.0f * t - 1.0f) / 2.0f + 0.5f;
}

}  // namespace

// The order must follow the numeric values of EasingType, since Get uses the value as the index;
// an entry put in the middle shifts every later curve.
const EasingFunction Functions[EASING_TYPE_COUNT] = {
    &Linear,        &PowerIn<2>,   &PowerOut<2>,  &PowerInOut<2>, &PowerIn<3>,   &PowerOut<3>,
    &PowerInOut<3>, &PowerIn<4>,   &PowerOut<4>,  &PowerInOut<4>, &PowerIn<5>,   &PowerOut<5>,
    &PowerInOut<5>, &SineIn,       &SineOut,      &SineInOut,     &CircIn,       &CircOut,
    &CircInOut,     &ExpoIn,       &ExpoOut,      &ExpoInOut,     &ElasticIn,    &ElasticOut,
    &ElasticInOut,  &BackIn,       &BackOut,      &BackInOut,     &BounceIn,     &BounceOut,
    &BounceInOut,
};

bool Approximately(float a, float b) { return std::fabs(a - b) < 0.00001f; }

EasingFunction Get(EasingType easingType) {
  // The index stays signed so that a negative value fails the range check.
  const auto index = static_cast<int32_t>(easingType);
  return index >= 0 && index < EASING_TYPE_COUNT ? Functions[index] : &Linear;
}

float ApplyEasing(float t, EasingType easingType) { return Get(easingType)(t); }

}  // namespace Brannoch::Easing::EasingFunctions
