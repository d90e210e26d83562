#include "game/platform/PlatformRuntime.h"

#include <optional>

namespace {

std::optional<GamePlatformProfile> cachedProfile;

GamePlatformProfile DetectProfile() {
#if defined(__ANDROID__) || (defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
  return GamePlatformProfile::Mobile;
#else
  return GamePlatformProfile::Desktop;
#endif
}

}  // namespace

GamePlatformProfile PlatformRuntime::CurrentProfile() {
  if (!cachedProfile) cachedProfile = DetectProfile();
  return *cachedProfile;
}

void PlatformRuntime::Refresh() {
  cachedProfile = DetectProfile();
}

void PlatformRuntime::ResetCachedProfile() {
  cachedProfile.reset();
}
