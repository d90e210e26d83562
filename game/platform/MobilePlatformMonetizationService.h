#pragma once
// Phones: rewarded ads through AdsManager, started after ConsentManager has
// asked for consent. Each step finds its manager in the current world and
// logs, rather than fails, when one is missing: the game then runs without ads.
#include "game/platform/IPlatformMonetizationService.h"

class MobilePlatformMonetizationService final : public IPlatformMonetizationService {
 public:
  bool SupportsRewardedAds() const override { return true; }
  // Asks for consent once, then starts the ads; a second call does nothing.
  void Initialize() override;
  bool IsReviveAdReady() const override;
  bool ShowReviveAd(std::function<void()> onRewardGranted) override;
  bool ShowCharacterUnlockAd(std::function<void()> onRewardGranted) override;

 private:
  bool initialized_ = false;
};
