/*
 * Converts float to int, testing NaN first because it fails both range checks and would reach the
 * cast.
 */
#include "engine/math/Vector.h"

#include <limits>

namespace Engine::Math {

int SaturatingToInt(float value) {
  if (std::isnan(value)) return 0;
  // This is the largest float below 2^31; the next one up no longer fits an int.
  if (value >= 2147483520.0f) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace Engine::Math
