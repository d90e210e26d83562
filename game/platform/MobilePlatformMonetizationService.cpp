/*
 * Links consent to ads: Initialize asks ConsentManager, and the completion starts AdsManager. The
 * ready and show calls look AdsManager up each time and answer false when there is none, so no
 * manager pointer is kept between calls.
 */
#include "game/platform/MobilePlatformMonetizationService.h"

#include <utility>

#include "engine/log/Log.h"
#include "game/platform/AdsManager.h"
#include "game/platform/ConsentManager.h"

void MobilePlatformMonetizationService::Initialize() {
  if (initialized_) return;
  // Set before the lookup, so an attempt that finds no ConsentManager still counts as the one
  // call.
  initialized_ = true;
  ConsentManager* consent = ConsentManager::Instance;
  if (consent == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Warning, "monetization.no_consent_manager",
                       "[PlatformMonetization] ConsentManager missing; ads stay off.");
    return;
  }
  // Captures nothing, so it does not depend on this service still existing when the answer comes.
  // AdsManager is looked up at that moment, not when consent was requested.
  consent->RequestConsent([] {
    AdsManager* ads = AdsManager::Instance;
    if (ads == nullptr) {
      Engine::Log::Write(Engine::LogLevel::Warning, "monetization.no_ads_manager",
                         "[PlatformMonetization] AdsManager missing; ads stay off.");
      return;
    }
    ads->InitializeAfterConsent();
  });
}

bool MobilePlatformMonetizationService::IsReviveAdReady() const {
  const AdsManager* ads = AdsManager::Instance;
  return ads != nullptr && ads->IsRewardedReviveReady();
}

bool MobilePlatformMonetizationService::ShowReviveAd(std::function<void()> onRewardGranted) {
  AdsManager* ads = AdsManager::Instance;
  return ads != nullptr && ads->ShowRewardedForRevive(std::move(onRewardGranted));
}

bool MobilePlatformMonetizationService::ShowCharacterUnlockAd(std::function<void()> onRewardGranted) {
  AdsManager* ads = AdsManager::Instance;
  return ads != nullptr && ads->ShowRewardedForCharacterUnlock(std::move(onRewardGranted));
}
