/*
 * Forwards each request to one process-wide service, which Service() creates from the runtime
 * profile when none is held. Refresh, ResetCachedService and UseServiceForTesting replace or drop
 * that object, so a reference obtained from Service() must not be kept across them.
 */
#include "game/platform/PlatformMonetization.h"

#include <utility>

#include "game/platform/MobilePlatformMonetizationService.h"
#include "game/platform/PlatformRuntime.h"

namespace {

std::unique_ptr<IPlatformMonetizationService> currentService;

std::unique_ptr<IPlatformMonetizationService> ServiceForProfile() {
  if (PlatformRuntime::CurrentProfile() == GamePlatformProfile::Mobile) {
    return std::make_unique<MobilePlatformMonetizationService>();
  }
  return std::make_unique<NullPlatformMonetizationService>();
}

}  // namespace

IPlatformMonetizationService& PlatformMonetization::Service() {
  if (currentService == nullptr) currentService = ServiceForProfile();
  return *currentService;
}

void PlatformMonetization::Initialize() {
  Service().Initialize();
}

bool PlatformMonetization::SupportsRewardedAds() {
  return Service().SupportsRewardedAds();
}

bool PlatformMonetization::IsReviveAdReady() {
  return Service().IsReviveAdReady();
}

bool PlatformMonetization::ShowReviveAd(std::function<void()> onRewardGranted) {
  return Service().ShowReviveAd(std::move(onRewardGranted));
}

bool PlatformMonetization::ShowCharacterUnlockAd(std::function<void()> onRewardGranted) {
  return Service().ShowCharacterUnlockAd(std::move(onRewardGranted));
}

// Reads the profile PlatformRuntime remembers; after a device change, refresh that one first. The
// new service starts uninitialized, and a service set by a test is replaced too.
void PlatformMonetization::Refresh() {
  currentService = ServiceForProfile();
}

void PlatformMonetization::ResetCachedService() {
  currentService.reset();
}

// Passing null acts like a reset: the next request creates the profile's own service.
void PlatformMonetization::UseServiceForTesting(std::unique_ptr<IPlatformMonetizationService> service) {
  currentService = std::move(service);
}
