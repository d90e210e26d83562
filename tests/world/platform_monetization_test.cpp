// Rewarded ads and consent against stand-ins of the outside services: the
// desktop asks nothing and shows nothing; phones ask for consent first and
// then start the ads; a reward is paid once, only to the show it belongs to.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/DeviceInfo.h"
#include "engine/scene/World.h"
#include "game/platform/AdsManager.h"
#include "game/platform/ConsentManager.h"
#include "game/platform/IAdService.h"
#include "game/platform/IConsentService.h"
#include "game/platform/MobilePlatformMonetizationService.h"
#include "game/platform/PlatformMonetization.h"
#include "game/platform/PlatformRuntime.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

// A rewarded ad driven by the test. It does nothing on its own: the test calls FinishLoading() and
// raises onRewarded and onClosed itself, so it can put these events in any order and in any frame.
class FakeRewardedAd final : public IRewardedAd {
 public:
  // Only counts the request. The ad stays unready until the test calls FinishLoading(), as a real
  // load takes time.
  void Load() override { ++loads; }
  bool IsReady() const override { return ready; }
  void Show(const std::string& placement) override {
    shownPlacements.push_back(placement);
    ready = false;  // a showing ad is not ready until it has loaded again
  }
  void FinishLoading() {
    // Set before the event is raised, so a handler that asks IsReady() during onLoaded already
    // gets true.
    ready = true;
    onLoaded.Raise();
  }

  bool ready = false;
  int loads = 0;
  std::vector<std::string> shownPlacements;
};

class FakeAdService final : public IAdService {
 public:
  // Records the key without reporting success. The test raises onInitialized when it wants the ad
  // service to be up, and no ads are expected before that.
  void Initialize(const std::string& appKey) override { initializedWith.push_back(appKey); }
  std::unique_ptr<IRewardedAd> CreateRewardedAd(const std::string& adUnitId) override {
    auto ad = std::make_unique<FakeRewardedAd>();
    // Keeps a plain pointer because ownership goes to the caller. It is valid only while the
    // caller keeps the ad, and a second ad with the same unit id would replace the entry.
    ads[adUnitId] = ad.get();
    return ad;
  }

  std::vector<std::string> initializedWith;
  std::map<std::string, FakeRewardedAd*> ads;
};

class FakeConsentForm final : public IConsentForm {
 public:
  void Show(std::function<void(std::optional<std::string>)> onDismissed) override {
    ++shows;
    // Holds the callback until the test calls dismiss, which lets it look at the state while the
    // form is still open.
    dismiss = std::move(onDismissed);
  }
  int shows = 0;
  std::function<void(std::optional<std::string>)> dismiss;
};

class FakeConsentService final : public IConsentService {
 public:
  void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                std::function<void(std::optional<std::string>)> onDone) override {
    ++updates;
    underAgeTag = parameters.tagForUnderAgeOfConsent;
    // Answers before the request returns, so a whole consent flow without a form can finish inside
    // the call that started it.
    onDone(updateError);
  }
  bool IsConsentFormAvailable() const override { return formAvailable; }
  void LoadConsentForm(
      std::function<void(std::shared_ptr<IConsentForm>, std::optional<std::string>)> onLoaded) override {
    ++formLoads;
    if (loadError) {
      // A failed load hands over no form, just the error.
      onLoaded(nullptr, loadError);
    } else {
      onLoaded(form, std::nullopt);
    }
  }
  ConsentStatus GetConsentStatus() const override { return status; }

  int updates = 0;
  int formLoads = 0;
  // Starts as true so that a test expecting false proves the request really carried the tag.
  bool underAgeTag = true;
  std::optional<std::string> updateError;
  std::optional<std::string> loadError;
  bool formAvailable = false;
  ConsentStatus status = ConsentStatus::NotRequired;
  // Created with the service, so assigning a fresh FakeConsentService also brings a form with no
  // shows and no stored callback.
  std::shared_ptr<FakeConsentForm> form = std::make_shared<FakeConsentForm>();
};

class PlatformTest : public Testing::WorldTest {
 protected:
  PlatformTest() {
    // The fakes are registered by reference to this fixture's members, so tests can change their
    // fields after registration and the managers see the change.
    world->Services().Register<IAdService>(adService);
    world->Services().Register<IConsentService>(consentService);
  }
  ~PlatformTest() override {
    // The chosen service, the platform override and the cached profile are static and would leak
    // into the next test. This body runs before the fakes and the world are destroyed, so
    // unregistering still has both to work with.
    PlatformMonetization::ResetCachedService();
    Engine::Device::OverridePlatformKind(std::nullopt);
    PlatformRuntime::ResetCachedProfile();
    world->Services().Unregister<IAdService>(adService);
    world->Services().Unregister<IConsentService>(consentService);
  }

  // The two managers as the boot scene carries them, with the phone build's keys.
  void MakeManagers() {
    Engine::GameObject* object = Make("Platform Managers");
    consent = object->AddComponent<ConsentManager>();
    ads = object->AddComponent<AdsManager>();
    // The keys are filled in before the Step() below runs the managers' Start.
    ads->androidAppKey = "app-key";
    ads->rewardedReviveAdUnitId = "revive-unit";
    ads->rewardedCharacterAdUnitId = "character-unit";
    Step();
  }
  // Consent asked and answered, the ad service up, both ads loaded.
  void StartAds() {
    MakeManagers();
    MobilePlatformMonetizationService service;
    // The fake consent service answers at once with no form, so this call already takes the flow
    // as far as starting the ad service. The ads themselves are created when onInitialized is
    // raised.
    service.Initialize();
    adService.onInitialized.Raise();
    // Revive() and Character() look their ads up with at(), which throws for a missing id. The
    // check reports the problem first, though a failed ASSERT leaves just this helper and not the
    // test calling it.
    ASSERT_EQ(adService.ads.size(), 2u);
    Revive().FinishLoading();
    Character().FinishLoading();
  }
  FakeRewardedAd& Revive() { return *adService.ads.at("revive-unit"); }
  FakeRewardedAd& Character() { return *adService.ads.at("character-unit"); }

  FakeAdService adService;
  FakeConsentService consentService;
  ConsentManager* consent = nullptr;
  AdsManager* ads = nullptr;
};

// ---- the desktop ----

TEST_F(PlatformTest, TheDesktopOffersNoAdsAsksNoConsentAndNeverCallsBack) {
  // Managers and keys are all in place, so the missing ads below are due to the platform and not
  // to an incomplete setup.
  MakeManagers();
  Engine::Device::OverridePlatformKind(Engine::Device::PlatformKind::Linux);
  PlatformRuntime::Refresh();
  PlatformMonetization::Refresh();
  EXPECT_EQ(PlatformRuntime::CurrentProfile(), GamePlatformProfile::Desktop);
  EXPECT_FALSE(PlatformRuntime::IsMobile());
  EXPECT_FALSE(PlatformRuntime::UsesTouchUi());
  EXPECT_FALSE(PlatformRuntime::SupportsMobileAds());

  int rewards = 0;
  PlatformMonetization::Initialize();
  EXPECT_FALSE(PlatformMonetization::SupportsRewardedAds());
  EXPECT_FALSE(PlatformMonetization::IsReviveAdReady());
  EXPECT_FALSE(PlatformMonetization::ShowReviveAd([&] { ++rewards; }));
  EXPECT_FALSE(PlatformMonetization::ShowCharacterUnlockAd([&] { ++rewards; }));
  // Gives a callback that had been put off to a later frame the chance to run before the rewards
  // are counted.
  Step(5);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(consentService.updates, 0) << "no consent request on the desktop";
  EXPECT_TRUE(adService.initializedWith.empty()) << "no ad service started on the desktop";
}

TEST_F(PlatformTest, APhoneOsGetsTheMobileProfileAndService) {
  struct Case {
    Engine::Device::PlatformKind kind;
    GamePlatformProfile profile;
    // Stands for two answers in this table: touch UI and rewarded ads are expected together on
    // phones, and neither is elsewhere, the web included.
    bool ads;
  };
  const Case cases[] = {
      {Engine::Device::PlatformKind::Android, GamePlatformProfile::Mobile, true},
      {Engine::Device::PlatformKind::Ios, GamePlatformProfile::Mobile, true},
      {Engine::Device::PlatformKind::Linux, GamePlatformProfile::Desktop, false},
      {Engine::Device::PlatformKind::Windows, GamePlatformProfile::Desktop, false},
      {Engine::Device::PlatformKind::Web, GamePlatformProfile::Desktop, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Engine::Device::PlatformKindName(c.kind));
    Engine::Device::OverridePlatformKind(c.kind);
    // Both results are cached, so each new override needs both refreshes before it shows.
    PlatformRuntime::Refresh();
    PlatformMonetization::Refresh();
    EXPECT_EQ(PlatformRuntime::CurrentProfile(), c.profile);
    EXPECT_EQ(PlatformRuntime::UsesTouchUi(), c.ads);
    EXPECT_EQ(PlatformMonetization::SupportsRewardedAds(), c.ads);
  }
}

TEST_F(PlatformTest, TheProfileIsRememberedUntilRefreshed) {
  Engine::Device::OverridePlatformKind(Engine::Device::PlatformKind::Linux);
  PlatformRuntime::ResetCachedProfile();
  EXPECT_EQ(PlatformRuntime::CurrentProfile(), GamePlatformProfile::Desktop);
  Engine::Device::OverridePlatformKind(Engine::Device::PlatformKind::Android);
  // The override has changed, but the profile read above is still the remembered one.
  EXPECT_EQ(PlatformRuntime::CurrentProfile(), GamePlatformProfile::Desktop);
  PlatformRuntime::Refresh();
  EXPECT_EQ(PlatformRuntime::CurrentProfile(), GamePlatformProfile::Mobile);
}

// ---- consent ----

TEST_F(PlatformTest, ConsentFlowsEndInTheAdsStartingExactlyOnce) {
  struct Case {
    const char* what;
    std::optional<std::string> updateError;
    bool formAvailable;
    std::optional<std::string> loadError;
    ConsentStatus status;
    int formLoads;
    int formShows;
    const char* logged;  // a line the flow must log, or null
  };
  // In the update error row a form is available and required, yet nothing is loaded: the error
  // ends the flow before the form is considered. In the load error row the form is asked for once
  // but cannot be shown. In both rows the flow still completes, so a consent failure does not
  // block the ads.
  const Case cases[] = {
      {"no form", std::nullopt, false, std::nullopt, ConsentStatus::NotRequired, 0, 0, nullptr},
      {"form available, not required: loaded, not shown", std::nullopt, true, std::nullopt, ConsentStatus::NotRequired,
       1, 0, nullptr},
      {"form required: shown, then ads", std::nullopt, true, std::nullopt, ConsentStatus::Required, 1, 1, nullptr},
      {"update error", std::string("offline"), true, std::nullopt, ConsentStatus::Required, 0, 0,
       "Consent update error: offline"},
      {"form load error", std::nullopt, true, std::string("no fill"), ConsentStatus::Required, 1, 0,
       "Consent form load error: no fill"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Assigned in place, so the registered address stays valid while counters, errors and form
    // start afresh. The settings of the case must come after it.
    consentService = FakeConsentService{};
    consentService.updateError = c.updateError;
    consentService.formAvailable = c.formAvailable;
    consentService.loadError = c.loadError;
    consentService.status = c.status;
    logs.Clear();
    // The managers are made in the first round and reused later, so one ConsentManager has to run
    // a full flow for each request.
    if (consent == nullptr) MakeManagers();
    int completed = 0;
    consent->RequestConsent([&] { ++completed; });
    if (c.formShows > 0) {
      EXPECT_EQ(completed, 0) << "the ads wait until the form is dismissed";
      // Calling an empty std::function would throw, so the test stops here if the form was not
      // shown.
      ASSERT_TRUE(consentService.form->dismiss);
      consentService.form->dismiss(std::nullopt);
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(consentService.updates, 1);
    EXPECT_FALSE(consentService.underAgeTag);
    EXPECT_EQ(consentService.formLoads, c.formLoads);
    EXPECT_EQ(consentService.form->shows, c.formShows);
    if (c.logged != nullptr) {
      EXPECT_EQ(logs.Count(c.logged), 1) << c.logged;
    }
  }
}

TEST_F(PlatformTest, AFormDismissedWithAnErrorStillStartsTheAdsAndSaysWhy) {
  consentService.formAvailable = true;
  consentService.status = ConsentStatus::Required;
  MakeManagers();
  MobilePlatformMonetizationService service;
  service.Initialize();
  EXPECT_TRUE(adService.initializedWith.empty());
  consentService.form->dismiss(std::string("closed by the system"));
  EXPECT_EQ(logs.Count("Consent show error: closed by the system"), 1);
  // Comparing the whole list checks the key and also that the ad service was started once.
  EXPECT_EQ(adService.initializedWith, std::vector<std::string>{"app-key"});
}

// The three blocks share one world and depend on their order: the first needs it without managers,
// the second creates them, and the third goes on with the same ones.
TEST_F(PlatformTest, MissingManagersOrKeysLeaveTheGameWithoutAds) {
  {
    SCOPED_TRACE("no consent manager");
    MobilePlatformMonetizationService service;
    service.Initialize();
    EXPECT_EQ(logs.Count("monetization.no_consent_manager"), 1);
    EXPECT_EQ(consentService.updates, 0);
    EXPECT_FALSE(service.IsReviveAdReady());
    EXPECT_FALSE(service.ShowReviveAd([] {}));
    EXPECT_FALSE(service.ShowCharacterUnlockAd([] {}));
  }
  {
    SCOPED_TRACE("an empty app key");
    MakeManagers();
    // Cleared after Start has run, so the key has to be read when the ads are set up.
    ads->androidAppKey.clear();
    MobilePlatformMonetizationService service;
    service.Initialize();
    EXPECT_EQ(logs.Count("AppKey kosong."), 1);
    EXPECT_TRUE(adService.initializedWith.empty());
  }
  {
    SCOPED_TRACE("an empty unit id");
    ads->androidAppKey = "app-key";
    ads->rewardedCharacterAdUnitId.clear();
    // Called directly to skip the consent flow. The attempt with the empty key above must not
    // count as done, or this one would set nothing up.
    ads->InitializeAfterConsent();
    adService.onInitialized.Raise();
    EXPECT_EQ(logs.Count("[AdsManager] Rewarded Character Ad Unit Id kosong."), 1);
    EXPECT_EQ(adService.ads.count("revive-unit"), 1u) << "the other ad still loads";
    EXPECT_FALSE(ads->IsRewardedCharacterReady());
    EXPECT_FALSE(ads->ShowRewardedForCharacterUnlock([] {}));
  }
}

// No Step() runs before Initialize(), so consent completes while the managers have not started.
// Both that answer and the later Start could set the ads up, and the test demands that it happens
// once.
TEST_F(PlatformTest, ConsentAnsweredBeforeTheAdsManagerStartsSetsTheAdsUpOnce) {
  Engine::GameObject* object = Make("Platform Managers");
  object->AddComponent<ConsentManager>();
  ads = object->AddComponent<AdsManager>();
  ads->androidAppKey = "app-key";
  ads->rewardedReviveAdUnitId = "revive-unit";
  ads->rewardedCharacterAdUnitId = "character-unit";
  MobilePlatformMonetizationService service;
  service.Initialize();  // the consent service answers at once, in the boot frame
  service.Initialize();  // and a second boot call asks nothing more
  Step();                // the managers' Start
  adService.onInitialized.Raise();
  EXPECT_EQ(consentService.updates, 1);
  EXPECT_EQ(adService.initializedWith, std::vector<std::string>{"app-key"});
  // One raise gives one line. A manager that had subscribed to onInitialized twice would log it
  // twice.
  EXPECT_EQ(logs.Count("[AdsManager] Ad service initialized."), 1);
  EXPECT_EQ(Revive().loads, 1);
}

// ---- rewarded shows ----

TEST_F(PlatformTest, ARewardBeforeOrInTheFrameOfTheCloseIsPaidOnce) {
  StartAds();
  for (const bool rewardFirst : {true, false}) {
    SCOPED_TRACE(rewardFirst ? "reward, then close" : "close, then reward in the same frame");
    // Showing the ad in the first round made it unready, so it has to load again before the second
    // round.
    Revive().FinishLoading();
    int rewards = 0;
    ASSERT_TRUE(ads->ShowRewardedForRevive([&] { ++rewards; }));
    EXPECT_EQ(Revive().shownPlacements.back(), "revive");
    if (rewardFirst) {
      Revive().onRewarded.Raise();
      Revive().onClosed.Raise();
    } else {
      // Some services report the close before the reward. The callback must therefore outlive the
      // close for the rest of this frame.
      Revive().onClosed.Raise();
      Revive().onRewarded.Raise();
    }
    Revive().onRewarded.Raise();  // a service that says it twice
    // Runs past the delayed finish of the close, so the next round starts with no show pending.
    Step(3);
    EXPECT_EQ(rewards, 1);
  }
}

TEST_F(PlatformTest, ARewardTwoFramesAfterTheCloseFindsNoCallback) {
  StartAds();
  int rewards = 0;
  ASSERT_TRUE(ads->ShowRewardedForRevive([&] { ++rewards; }));
  // Taken after the show has started, so the difference checked below comes from the close alone.
  const int loadsBefore = Revive().loads;
  Revive().onClosed.Raise();
  EXPECT_EQ(Revive().loads, loadsBefore + 1) << "the next ad loads at once";
  // Long enough for the finish that follows the close to drop the callback. A reward raised after
  // this belongs to no show.
  Step(2);
  Revive().onRewarded.Raise();
  Step();
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(logs.Count("[AdsManager] Rewarded Revive granted."), 0) << "nothing is granted";
}

TEST_F(PlatformTest, TheFirstShowsFinishDoesNotDropTheSecondShowsCallback) {
  StartAds();
  int first = 0;
  int second = 0;
  ASSERT_TRUE(ads->ShowRewardedForRevive([&] { ++first; }));
  Revive().onClosed.Raise();  // closed early: no reward
  // Still in the frame of the close, so the first show's delayed finish is pending when the second
  // show begins.
  Revive().FinishLoading();
  ASSERT_TRUE(ads->ShowRewardedForRevive([&] { ++second; }));  // before the first show's finish
  // Two shows have been accepted. The number tells them apart, so a late finish from show 1 can
  // leave the callback of show 2 alone.
  EXPECT_EQ(ads->ReviveShowVersion(), 2);
  Step(2);  // the first show's finish has run
  Revive().onRewarded.Raise();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(PlatformTest, ARefusedShowLeavesTheShowInProgressItsCallback) {
  StartAds();
  int first = 0;
  int refused = 0;
  ASSERT_TRUE(ads->ShowRewardedForRevive([&] { ++first; }));
  // The fake became unready when it was shown, so this request is turned down. Storing its
  // callback before checking readiness would overwrite the one still waiting for its reward.
  EXPECT_FALSE(ads->ShowRewardedForRevive([&] { ++refused; }));  // a second press while it shows
  EXPECT_EQ(logs.Count("[AdsManager] Rewarded Revive tak ready."), 1);
  Revive().onRewarded.Raise();
  Revive().onClosed.Raise();
  Step(2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(refused, 0);
}

TEST_F(PlatformTest, ACallbackThatStartsTheNextShowKeepsThatShowsCallback) {
  StartAds();
  int second = 0;
  ASSERT_TRUE(ads->ShowRewardedForCharacterUnlock([&] {
    // Runs inside the reward callback of the first show. The ad has to be loaded again here or the
    // nested request would be refused.
    Character().FinishLoading();
    EXPECT_TRUE(ads->ShowRewardedForCharacterUnlock([&] { ++second; }));
  }));
  Character().onRewarded.Raise();
  // The first raise pays the outer callback, which starts the second show, and this one pays the
  // second. Clearing the stored callback after running it, instead of before, would wipe out the
  // new one and leave second at 0.
  Character().onRewarded.Raise();
  EXPECT_EQ(second, 1);
  EXPECT_EQ(Character().shownPlacements, (std::vector<std::string>{"character_unlock", "character_unlock"}));
}

TEST_F(PlatformTest, TheTwoAdsKeepTheirOwnShows) {
  StartAds();
  int revived = 0;
  int unlocked = 0;
  ASSERT_TRUE(ads->ShowRewardedForRevive([&] { ++revived; }));
  // Both shows are open at once. A callback or show state shared between the two ads would let the
  // character reward pay the revive.
  ASSERT_TRUE(ads->ShowRewardedForCharacterUnlock([&] { ++unlocked; }));
  Character().onRewarded.Raise();
  Character().onClosed.Raise();
  Revive().onClosed.Raise();  // revive closed early
  Step(2);
  // The revive show was closed two frames ago without a reward, so this late one must find nothing
  // to pay.
  Revive().onRewarded.Raise();
  EXPECT_EQ(revived, 0);
  EXPECT_EQ(unlocked, 1);
}

TEST_F(PlatformTest, TheMobileServiceRoutesShowsToTheAdsManager) {
  StartAds();
  Engine::Device::OverridePlatformKind(Engine::Device::PlatformKind::Android);
  PlatformRuntime::Refresh();
  PlatformMonetization::Refresh();
  // PlatformMonetization was not initialized here. The ad is ready because the service asks the
  // AdsManager that StartAds() has already set up in this world.
  EXPECT_TRUE(PlatformMonetization::IsReviveAdReady());
  int rewards = 0;
  ASSERT_TRUE(PlatformMonetization::ShowReviveAd([&] { ++rewards; }));
  // The ad is showing, and the fake is unready until it loads again.
  EXPECT_FALSE(PlatformMonetization::IsReviveAdReady());
  Revive().onRewarded.Raise();
  EXPECT_EQ(rewards, 1);
}

TEST_F(PlatformTest, ASecondManagerRemovesItselfAndTheFirstServes) {
  MakeManagers();
  Engine::GameObject* later = Make("Later Managers");
  later->AddComponent<AdsManager>();
  later->AddComponent<ConsentManager>();
  // Leaves time for the later managers to start and remove themselves. Instance must still refer
  // to the first pair, which holds the keys.
  Step(2);
  EXPECT_EQ(AdsManager::Instance.Get(), ads);
  EXPECT_EQ(ConsentManager::Instance.Get(), consent);
}

}  // namespace
