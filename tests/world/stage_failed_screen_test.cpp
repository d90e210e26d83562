// The failed screen's revive flow from the shipped template: which revive
// each death offers (the permanent upgrade's first, then the rewarded ad's
// where the platform has ads), what the button says and where the focus
// goes; an ad the platform refuses; and presses and rewards that must not
// act twice.
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/results/StageFailedScreen.h"
#include "tests/fixtures/InRunWindowsKit.h"

namespace {

using Brannoch::UI::ReviveKind;
using Brannoch::UI::StageFailedScreen;

// Each test places the shipped template, shows it until it settles, then drives Revive() or the
// buttons. The fixture scripts the world around it: upgrades says what was bought, ads how the
// platform behaves, while Revives() and TimeScale() tell what came of it.
class StageFailedScreenTest : public Testing::InRunWindowsTest {
 protected:
  StageFailedScreen* Place() {
    return InRunWindowsTest::Place<StageFailedScreen>("templates/ui/stage_failed_screen.json");
  }
  // The hero died: the screen comes up and its fade ends.
  void Die(StageFailedScreen& screen) {
    screen.Show();
    Settle();
  }
  // Asks for the state in the hierarchy, so a button under an inactive parent counts as hidden
  // too.
  bool ReviveShown(const StageFailedScreen& screen) const {
    return screen.reviveButton->GetGameObject().ActiveInHierarchy();
  }
};

TEST_F(StageFailedScreenTest, EachDeathOffersTheRevivesLeftUpgradeFirstThenTheAd) {
  struct Case {
    const char* what;
    bool upgrade;
    bool adsSupported;
    bool adReady;
    // The offers at the first, second and third death on one screen. A used revive is not offered
    // again, so "upgrade and ad" runs Upgrade, Advertisement, None.
    ReviveKind deaths[3];
  };
  // "upgrade on the desktop" keeps adReady true while ads are unsupported, so a ready ad alone
  // must not bring the offer.
  const Case cases[] = {
      {"upgrade and ad", true, true, true, {ReviveKind::Upgrade, ReviveKind::Advertisement, ReviveKind::None}},
      {"upgrade, no ad ready", true, true, false, {ReviveKind::Upgrade, ReviveKind::None, ReviveKind::None}},
      {"upgrade on the desktop", true, false, true, {ReviveKind::Upgrade, ReviveKind::None, ReviveKind::None}},
      {"ad only", false, true, true, {ReviveKind::Advertisement, ReviveKind::None, ReviveKind::None}},
      {"neither", false, true, false, {ReviveKind::None, ReviveKind::None, ReviveKind::None}},
      {"nothing on the desktop", false, false, false, {ReviveKind::None, ReviveKind::None, ReviveKind::None}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture's state outlives a row, so an upgrade bought for the row before has to be
    // cleared here.
    upgrades.bought.clear();
    if (c.upgrade) upgrades.bought[Brannoch::UpgradeType::Revive] = 1.0f;
    // With grantAtOnce the reward comes without the test calling it, so Revive() and Settle()
    // suffice for both kinds. Assigning the whole script also puts the fields not named here back
    // to their defaults.
    ads = {.supported = c.adsSupported, .ready = c.adReady, .grantAtOnce = true};
    logs.Clear();
    StageFailedScreen* screen = Place();  // once per run scene: both revives unused
    ASSERT_NE(screen, nullptr);
    int revives = 0;
    // Three deaths are one more than the two kinds of revive, so even the row with both ends on a
    // death with no offer.
    for (int death = 0; death < 3; ++death) {
      SCOPED_TRACE(testing::Message() << "death " << death + 1);
      Die(*screen);
      const ReviveKind offered = c.deaths[death];
      EXPECT_EQ(screen->Offered(), offered);
      EXPECT_EQ(ReviveShown(*screen), offered != ReviveKind::None);
      EXPECT_EQ(TimeScale(), 0.0f) << "the game stands still behind the screen";
      if (offered == ReviveKind::None) {
        EXPECT_EQ(Focused(), screen->exitButton.Get()) << "with nothing to revive by, Exit has the focus";
        screen->Hide();
        Settle();
        continue;
      }
      EXPECT_EQ(Focused(), screen->reviveButton.Get());
      EXPECT_EQ(screen->reviveButtonLoc->key, offered == ReviveKind::Upgrade ? "ui_Revive" : "ui_watch_ad");
      // Compared as a difference because ads.shows runs on through the deaths: in the first row it
      // grows by 0 at the upgrade, then by 1 at the ad.
      const int showsBefore = ads.shows;
      screen->Revive();
      EXPECT_EQ(ads.shows - showsBefore, offered == ReviveKind::Advertisement ? 1 : 0)
          << "the upgrade's revive asks no ad";
      Settle();
      EXPECT_FALSE(screen->IsShown()) << "the screen fades out before the hero gets up";
      // The expected count goes up before the comparison: 1 after the first revive, 2 after the
      // second.
      EXPECT_EQ(Revives(), ++revives);
      EXPECT_EQ(TimeScale(), 1.0f) << "the screen's hold is gone";
    }
    world->Destroy(&screen->GetGameObject());
    Step();
  }
}

TEST_F(StageFailedScreenTest, AnAdThePlatformRefusesIsLoggedAndChangesNothing) {
  // The ad is supported and ready, so it is offered; showStarts makes the refusal come only when
  // it is asked to show.
  ads = {.supported = true, .ready = true, .showStarts = false};
  StageFailedScreen* screen = Place();
  ASSERT_NE(screen, nullptr);
  Die(*screen);
  ASSERT_EQ(screen->Offered(), ReviveKind::Advertisement);
  screen->Revive();
  Settle();
  EXPECT_EQ(logs.Count("revive.ad_refused"), 1);
  EXPECT_TRUE(logs.Contains("[StageFailedScreen] Rewarded revive tak dapat dibuka."));
  EXPECT_TRUE(screen->IsShown());
  EXPECT_TRUE(screen->canvasGroup->interactable) << "both buttons stay usable";
  // The refusal must leave the ad revive unspent, or the second try below would have nothing to
  // use.
  EXPECT_FALSE(screen->AdReviveUsed());
  EXPECT_EQ(Revives(), 0);
  EXPECT_EQ(TimeScale(), 0.0f);
  ads.showStarts = true;
  screen->Revive();  // tried again: the platform now shows it
  // Without grantAtOnce the reward waits in ads.reward until the test calls it. The assert comes
  // first because calling an empty std::function throws.
  ASSERT_TRUE(ads.reward);
  ads.reward();
  Settle();
  EXPECT_EQ(Revives(), 1);
}

TEST_F(StageFailedScreenTest, ADoublePressOrALateRewardRevivesOnce) {
  struct Case {
    const char* what;
    bool upgrade;
    std::function<void(StageFailedScreen&, Testing::AdsScript&)> press;
  };
  // The first two rows own the upgrade and involve no ad; the last two have only the ad and
  // deliver its rewards by hand.
  const Case cases[] = {
      {"revive pressed twice in a frame", true,
       [](StageFailedScreen& s, Testing::AdsScript&) {
         s.reviveButton->Press();
         s.reviveButton->Press();
       }},
      {"revive pressed again while the screen fades", true,
       [this](StageFailedScreen& s, Testing::AdsScript&) {
         s.Revive();
         Step(3);
         s.Revive();
       }},
      {"the reward reported twice", false,
       [](StageFailedScreen& s, Testing::AdsScript& a) {
         s.Revive();
         a.reward();
         a.reward();
       }},
      {"the first request's reward after a second request", false,
       [](StageFailedScreen& s, Testing::AdsScript& a) {
         s.Revive();
         std::function<void()> first = a.reward;  // the viewer closed that ad early
         s.Revive();
         first();
         a.reward();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    upgrades.bought.clear();
    if (c.upgrade) upgrades.bought[Brannoch::UpgradeType::Revive] = 1.0f;
    ads = {.supported = true, .ready = true};
    logs.Clear();
    StageFailedScreen* screen = Place();
    ASSERT_NE(screen, nullptr);
    Die(*screen);
    c.press(*screen, ads);
    Settle();
    // Checked after Settle(), so a second revive that came late in the fade would show up as 2.
    EXPECT_EQ(Revives(), 1);
    EXPECT_FALSE(screen->IsShown());
    world->Destroy(&screen->GetGameObject());
    Step();
  }
}

TEST_F(StageFailedScreenTest, ARewardAfterExitOrAfterTheScreenIsGoneGrantsNothing) {
  ads = {.supported = true, .ready = true};
  StageFailedScreen* screen = Place();
  ASSERT_NE(screen, nullptr);
  Die(*screen);
  // The request is left open on purpose: its reward is still to come when Exit is pressed.
  screen->Revive();
  ASSERT_TRUE(ads.reward);
  const int clicks = audio.Clicks();
  screen->exitButton->Press();
  screen->exitButton->Press();
  EXPECT_EQ(audio.Clicks(), clicks + 1) << "Exit answers once";
  // First case: the screen object still exists, but the player has already chosen to leave.
  ads.reward();
  EXPECT_FALSE(screen->AdReviveUsed());
  EXPECT_EQ(Revives(), 0);
  EXPECT_EQ(TimeScale(), 1.0f) << "the menu is never reached with the game stopped";

  // Second case: the copy keeps the callback callable after the screen is destroyed, so it must
  // cope with its screen being gone.
  std::function<void()> late = ads.reward;
  world->Destroy(&screen->GetGameObject());
  Step();
  late();  // the screen's scene is gone: nothing to call
  EXPECT_EQ(Revives(), 0);
}

}  // namespace
