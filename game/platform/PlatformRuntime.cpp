/*
 * Detects the device profile on the first question and answers from the cached value until it is
 * refreshed or reset.
 */
#include "game/platform/PlatformRuntime.h"

#include <optional>

#include "engine/device/DeviceInfo.h"

namespace {

std::optional<GamePlatformProfile> cachedProfile;

GamePlatformProfile DetectProfile() {
  return Engine::Device::IsPhoneOs(Engine::Device::CurrentPlatformKind()) ? GamePlatformProfile::Mobile
                                                                          : GamePlatformProfile::Desktop;
}

}  // namespace

GamePlatformProfile PlatformRuntime::CurrentProfile() {
  if (!cachedProfile) cachedProfile = DetectProfile();
  return *cachedProfile;
}

// Replaces the remembered value at once; a monetization service already created keeps its old
// kind.
void PlatformRuntime::Refresh() {
  cachedProfile = DetectProfile();
}

void PlatformRuntime::ResetCachedProfile() {
  cachedProfile.reset();
}
