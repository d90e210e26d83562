#pragma once
// Where the game's monetization requests go: the service for the current
// device's profile, created on first use.
#include <functional>
#include <memory>

#include "game/platform/IPlatformMonetizationService.h"

class PlatformMonetization {
 public:
  static void Initialize();
  static bool SupportsRewardedAds();
  static bool IsReviveAdReady();
  static bool ShowReviveAd(std::function<void()> onRewardGranted);
  static bool ShowCharacterUnlockAd(std::function<void()> onRewardGranted);
  // Creates the service for the current profile again.
  static void Refresh();
  // Forgets the service; the next request creates it again.
  static void ResetCachedService();
  // Serves every request from `service` until the next reset (tests).
  static void UseServiceForTesting(std::unique_ptr<IPlatformMonetizationService> service);

 private:
  static IPlatformMonetizationService& Service();
};
