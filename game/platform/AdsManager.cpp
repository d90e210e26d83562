/*
 * Runs the rewarded ads for a revive and for a character unlock on top of the world's IAdService.
 * InitializeAfterConsent starts the service, whose initialized event sets up and loads one ad per
 * slot. Show keeps the caller's callback in the slot, OnRewarded takes it out and runs it, and
 * OnClosed loads the next ad and clears the show's state a frame later. The slot's showing flag
 * and showVersion keep late events and late cleanup from disturbing another show.
 */
#include "game/platform/AdsManager.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/platform/IAdService.h"
#include "game/platform/PlatformBuildConfig.h"

namespace {

void Write(Engine::LogLevel level, const char* id, const std::string& text) {
  Engine::Log::Write(level, id, text);
}

std::string Message(const char* label, const char* what) {
  return std::string("[AdsManager] Rewarded ") + label + " " + what;
}

}  // namespace

AdsManager::AdsManager()
    : androidAppKey(PlatformBuildConfig::ANDROID_APP_KEY),
      iosAppKey(PlatformBuildConfig::IOS_APP_KEY),
      rewardedReviveAdUnitId(PlatformBuildConfig::REWARDED_REVIVE_AD_UNIT_ID),
      rewardedCharacterAdUnitId(PlatformBuildConfig::REWARDED_CHARACTER_AD_UNIT_ID) {
  revive_.label = "Revive";
  revive_.placement = "revive";
  // Points at the member instead of copying it, so SetUp reads the id as it stands then, even if
  // it was changed after construction.
  revive_.unitId = &rewardedReviveAdUnitId;
  character_.label = "Character";
  character_.placement = "character_unlock";
  character_.unitId = &rewardedCharacterAdUnitId;
}

void AdsManager::Awake() {
  Engine::World& world = *GetWorld();
  // Fails when another manager already serves this world. The copy takes its whole game object
  // with it, and duplicate_ keeps its Start and OnDestroy away from the ad service.
  if (!world.Services().RegisterSole(*this)) {
    duplicate_ = true;
    Engine::Destroy(&GetGameObject());
    return;
  }
  world.DontDestroyOnLoad(GetGameObject());
}

IAdService* AdsManager::Service() const {
  const Engine::World* world = GetWorld();
  return world != nullptr ? world->Services().Get<IAdService>() : nullptr;
}

void AdsManager::Start() {
  if (!duplicate_) Subscribe();
}

void AdsManager::Subscribe() {
  IAdService* service = Service();
  // None on the desktop (nothing to say every start); once only when consent came before our Start.
  if (service == nullptr || subscribed_ == service) return;
  // Remembers which service the two handles belong to; OnDestroy compares it with the current one
  // before removing them.
  subscribed_ = service;
  initialized_ = service->onInitialized.Add([this] { OnServiceInitialized(); });
  initializationFailed_ = service->onInitializationFailed.Add([](const std::string& error) {
    Write(Engine::LogLevel::Error, "ads.init_failed", "[AdsManager] Ad service initialization failed: " + error);
  });
}

void AdsManager::OnDestroy() {
  if (duplicate_) return;
  // The service may have gone first; then its events went with it.
  if (subscribed_ != nullptr && Service() == subscribed_) {
    subscribed_->onInitialized.Remove(initialized_);
    subscribed_->onInitializationFailed.Remove(initializationFailed_);
  }
  subscribed_ = nullptr;
  Release(revive_);
  Release(character_);
  GetWorld()->Services().Unregister(*this);
}

void AdsManager::InitializeAfterConsent() {
  if (androidAppKey.empty()) {
    Write(Engine::LogLevel::Error, "ads.no_app_key", "AppKey kosong.");
    return;
  }
  IAdService* service = Service();
  if (service == nullptr) {
    Write(Engine::LogLevel::Warning, "ads.no_service", "[AdsManager] No ad service on this platform; ads stay off.");
    return;
  }
  // A second consent answer must not set the ads up twice (and drop a pending show).
  if (initializing_) return;
  // Set only after the key and service checks, so a call they turned down can be made again later.
  initializing_ = true;
  Subscribe();  // consent may have come before our Start
  Write(Engine::LogLevel::Info, "ads.initializing", "[AdsManager] Initializing the ad service after consent.");
  // Comes after Subscribe, because a service that raises onInitialized from inside this call would
  // otherwise go unheard.
  service->Initialize(androidAppKey);
}

void AdsManager::OnServiceInitialized() {
  Write(Engine::LogLevel::Info, "ads.initialized", "[AdsManager] Ad service initialized.");
  // The slots do not depend on each other: a missing unit id or ad in one leaves the other
  // working.
  SetUp(revive_);
  SetUp(character_);
}

void AdsManager::SetUp(Slot& slot) {
  if (slot.unitId->empty()) {
    Write(Engine::LogLevel::Warning, "ads.no_unit_id",
          std::string("[AdsManager] Rewarded ") + slot.label + " Ad Unit Id kosong.");
    return;
  }
  IAdService* service = Service();
  // A slot that already has its ad is left alone, so a repeated initialized event does not add the
  // handlers twice.
  if (service == nullptr || slot.ad != nullptr) return;
  slot.ad = service->CreateRewardedAd(*slot.unitId);
  if (slot.ad == nullptr) return;
  // Points at revive_ or character_, which live as long as the manager, so the handlers can keep
  // it after this method returns.
  Slot* s = &slot;
  slot.loaded =
      slot.ad->onLoaded.Add([s] { Write(Engine::LogLevel::Info, "ads.loaded", Message(s->label, "loaded.")); });
  slot.loadFailed = slot.ad->onLoadFailed.Add([s](const std::string& error) {
    Write(Engine::LogLevel::Warning, "ads.load_failed", Message(s->label, "load failed: ") + error);
  });
  slot.closed = slot.ad->onClosed.Add([this, s] { OnClosed(*s); });
  slot.rewarded = slot.ad->onRewarded.Add([this, s] { OnRewarded(*s); });
  // Comes last, so that a load which succeeds or fails at once finds its handlers in place.
  slot.ad->Load();
}

// The handlers hold raw pointers to the slot and the manager, so they are removed before the ad is
// let go. A callback still waiting is dropped without being run.
void AdsManager::Release(Slot& slot) {
  if (slot.ad != nullptr) {
    slot.ad->onLoaded.Remove(slot.loaded);
    slot.ad->onLoadFailed.Remove(slot.loadFailed);
    slot.ad->onClosed.Remove(slot.closed);
    slot.ad->onRewarded.Remove(slot.rewarded);
    slot.ad.reset();
  }
  slot.rewardCallback = nullptr;
  slot.showing = false;
}

bool AdsManager::IsReady(const Slot& slot) {
  return slot.ad != nullptr && slot.ad->IsReady();
}
bool AdsManager::IsRewardedReviveReady() const {
  return IsReady(revive_);
}
bool AdsManager::IsRewardedCharacterReady() const {
  return IsReady(character_);
}

bool AdsManager::ShowRewardedForRevive(std::function<void()> onRewardGranted) {
  return Show(revive_, std::move(onRewardGranted));
}

bool AdsManager::ShowRewardedForCharacterUnlock(std::function<void()> onRewardGranted) {
  return Show(character_, std::move(onRewardGranted));
}

bool AdsManager::Show(Slot& slot, std::function<void()> onRewardGranted) {
  // A refused request leaves the callback of a show still in progress alone.
  if (!IsReady(slot)) {
    Write(Engine::LogLevel::Info, "ads.not_ready", Message(slot.label, "tak ready."));
    return false;
  }
  // The slot is made ready before the ad is shown, since an ad may raise its events from inside
  // Show, and OnRewarded ignores a reward while showing is false.
  slot.rewardCallback = std::move(onRewardGranted);
  slot.rewardGrantedThisShow = false;
  slot.showing = true;
  ++slot.showVersion;
  slot.ad->Show(slot.placement);
  return true;
}

void AdsManager::OnRewarded(Slot& slot) {
  // showing stays true until the frame after the close, so a reward that arrives just behind the
  // close event still counts.
  if (!slot.showing) {
    Write(Engine::LogLevel::Info, "ads.late_reward", Message(slot.label, "reward came after the show ended; ignored."));
    return;
  }
  // Set before the callback runs: if the callback starts another show, Show resets this to false,
  // and setting it afterwards would mark the new show as rewarded.
  slot.rewardGrantedThisShow = true;
  Write(Engine::LogLevel::Info, "ads.granted", Message(slot.label, "granted."));
  // Taken out first: the callback may start the next show, whose callback must stay.
  std::function<void()> callback = std::move(slot.rewardCallback);
  // A moved-from std::function may hold anything, so it is emptied by hand. A second reward in the
  // same show then finds nothing to run.
  slot.rewardCallback = nullptr;
  if (callback) callback();
}

void AdsManager::OnClosed(Slot& slot) {
  Write(Engine::LogLevel::Info, "ads.closed", Message(slot.label, "closed, reload."));
  if (slot.ad != nullptr) slot.ad->Load();
  // The version is taken now, at the close, so the routine can tell whether another show began
  // while it waited.
  StartRoutine(FinishShowNextFrame(slot, slot.showVersion));
}

// Say the show being closed is version 4. If no other show starts before the next frame, the
// versions match and the state is cleared. If one does, showVersion is 5 and the routine leaves,
// so the new show keeps its callback and its showing flag.
Engine::Routine AdsManager::FinishShowNextFrame(Slot& slot, int32_t versionAtClose) {
  co_await Engine::NextFrame{};
  if (slot.showVersion != versionAtClose) co_return;  // a newer show owns the pending state
  // A show closed without a reward drops its callback unrun, so the caller hears nothing from it.
  if (!slot.rewardGrantedThisShow) slot.rewardCallback = nullptr;
  slot.rewardGrantedThisShow = false;
  slot.showing = false;
}
