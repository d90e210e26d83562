#include "game/services/vibration/VibrationHandlers.h"

#include <algorithm>
#include <cmath>

namespace Brannoch::Vibration {

int64_t AndroidVibrationHandler::Milliseconds(float duration) {
  // In float, as the phone's runtime computes it (0.08 s is 80 ms, not 79).
  const float ms = duration * 1000.0f;
  // A float beyond the range of the integer has no defined conversion.
  if (!std::isfinite(ms) || ms <= 0.0f || ms >= 9.0e18f) return 0;
  return static_cast<int64_t>(ms);
}

int32_t AndroidVibrationHandler::Amplitude(float intensity) {
  const float clamped = std::isfinite(intensity) ? std::clamp(intensity, 0.0f, 1.0f) : 0.0f;
  return static_cast<int32_t>(clamped * 254.0f + 1.0f);
}

bool AndroidVibrationHandler::Vibrate(float duration, float intensity) {
  const int64_t ms = Milliseconds(duration);
  if (bridge_.sdkVersion > 25) {
    if (!bridge_.oneShot) return false;
    bridge_.oneShot(ms, Amplitude(intensity));
    return true;
  }
  if (!bridge_.vibrate) return false;
  bridge_.vibrate(ms);
  return true;
}

}  // namespace Brannoch::Vibration
