#pragma once
// The current device's profile, worked out once and remembered for the
// process (recomputed before the first scene loads, and by tests).
#include "game/platform/GamePlatformProfile.h"

class PlatformRuntime {
 public:
  static GamePlatformProfile CurrentProfile();
  static bool IsMobile() { return CurrentProfile() == GamePlatformProfile::Mobile; }
  static bool UsesTouchUi() { return IsMobile(); }
  static bool SupportsMobileAds() { return IsMobile(); }
  // Works the profile out again.
  static void Refresh();
  // Forgets the profile; the next question works it out again.
  static void ResetCachedProfile();
};
