#pragma once
// The outside rewarded-ad mediation service, as the game relies on it. A
// phone build registers its implementation in the world's services (as
// IAdService) for the process; the desktop has none, and AdsManager then
// shows nothing. Events are raised on the main thread.
#include <memory>
#include <string>

#include "engine/core/Event.h"

// One rewarded ad of one ad unit: load it, show it when ready, hear how it went.
class IRewardedAd {
 public:
  virtual ~IRewardedAd() = default;
  virtual void Load() = 0;
  virtual bool IsReady() const = 0;
  // `placement` names where the game shows it ("revive", "character_unlock").
  virtual void Show(const std::string& placement) = 0;

  Engine::Event<> onLoaded;
  Engine::Event<const std::string&> onLoadFailed;  // the service's error text
  Engine::Event<> onClosed;
  Engine::Event<> onRewarded;  // the viewer earned the reward
};

class IAdService {
 public:
  virtual ~IAdService() = default;
  virtual void Initialize(const std::string& appKey) = 0;
  // Destroying the returned object destroys the ad.
  virtual std::unique_ptr<IRewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;

  Engine::Event<> onInitialized;
  Engine::Event<const std::string&> onInitializationFailed;  // the service's error text
};
