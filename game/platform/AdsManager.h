#pragma once
// The game's two rewarded ads (a revive after death, a character unlock)
// over the platform's ad service: started after consent, each ad loaded
// ahead and loaded again after every show, shown on request with a callback
// that runs once, and only when the viewer earned the reward.
//
// A reward may arrive just after the close event (some services send it so);
// the close therefore waits one frame before it drops the pending callback
// of a viewer who closed early. Two guards keep that wait honest: a show
// that starts in between is not touched by the earlier show's finish, and a
// reward arriving after the finish grants nothing.
//
// One per process: it survives scene changes, a later one removes itself.
// The app key and unit ids are build configuration; without an ad service
// (the desktop) nothing is started and every show is refused.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/scene/CurrentService.h"
#include "engine/time/Routine.h"

class IAdService;
class IRewardedAd;

class AdsManager final : public Engine::Behaviour {
  ENGINE_COMPONENT(AdsManager)

 public:
  // The current world's surviving manager, or null.
  static constexpr Engine::CurrentService<AdsManager> Instance{};

  AdsManager();
  // Nothing authored: the keys come from the build, not from content.
  void Fields(Engine::FieldVisitor&) override {}
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void InitializeAfterConsent();
  bool ShowRewardedForRevive(std::function<void()> onRewardGranted);
  bool ShowRewardedForCharacterUnlock(std::function<void()> onRewardGranted);
  bool IsRewardedReviveReady() const;
  bool IsRewardedCharacterReady() const;

  // Build configuration (PlatformBuildConfig), kept here so a test can set its own.
  std::string androidAppKey;
  std::string iosAppKey;  // kept for the phone build; the app key used is androidAppKey
  std::string rewardedReviveAdUnitId;
  std::string rewardedCharacterAdUnitId;

  // Shows started so far, per ad.
  int32_t ReviveShowVersion() const { return revive_.showVersion; }
  int32_t CharacterShowVersion() const { return character_.showVersion; }

 private:
  // One rewarded ad and its pending show.
  struct Slot {
    const char* label = "";      // "Revive", "Character": in every message
    const char* placement = "";  // "revive", "character_unlock"
    const std::string* unitId = nullptr;
    std::unique_ptr<IRewardedAd> ad;
    std::function<void()> rewardCallback;
    bool rewardGrantedThisShow = false;
    bool showing = false;  // from a show until its finish, one frame after the close
    int32_t showVersion = 0;
    Engine::EventHandle loaded, loadFailed, closed, rewarded;
  };

  IAdService* Service() const;
  void Subscribe();
  void OnServiceInitialized();
  void SetUp(Slot& slot);
  void Release(Slot& slot);
  bool Show(Slot& slot, std::function<void()> onRewardGranted);
  void OnRewarded(Slot& slot);
  void OnClosed(Slot& slot);
  Engine::Routine FinishShowNextFrame(Slot& slot, int32_t versionAtClose);
  static bool IsReady(const Slot& slot);

  Slot revive_;
  Slot character_;
  IAdService* subscribed_ = nullptr;  // the service whose events we hold
  Engine::EventHandle initialized_, initializationFailed_;
  bool initializing_ = false;
  bool duplicate_ = false;
};
