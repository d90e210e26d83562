#pragma once
// Rewarded advertisements as the game asks for them: a revive after death
// and a character unlock. A true result from a show means the ad is being
// shown; `onRewardGranted` runs later, once, and only if the viewer earned
// the reward.
#include <functional>

class IPlatformMonetizationService {
 public:
  virtual ~IPlatformMonetizationService() = default;
  virtual bool SupportsRewardedAds() const = 0;
  virtual void Initialize() = 0;
  virtual bool IsReviveAdReady() const = 0;
  virtual bool ShowReviveAd(std::function<void()> onRewardGranted) = 0;
  virtual bool ShowCharacterUnlockAd(std::function<void()> onRewardGranted) = 0;
};

// The desktop's service: no ads, no consent request, no network, nothing
// read from the device. Every show is refused and nothing ever calls back.
class NullPlatformMonetizationService final : public IPlatformMonetizationService {
 public:
  bool SupportsRewardedAds() const override { return false; }
  void Initialize() override {}
  bool IsReviveAdReady() const override { return false; }
  bool ShowReviveAd(std::function<void()>) override { return false; }
  bool ShowCharacterUnlockAd(std::function<void()>) override { return false; }
};
