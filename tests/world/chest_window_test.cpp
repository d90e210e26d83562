// The chest window on a headless world, built as the shipped template is:
// five reel lines, the coin count, skip and take, on real time while the
// game stands still. Rewards are granted before it opens; it only shows them
// and pays the coins, once.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>

#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/abilities/AbilityDataKinds.h"
#include "game/core/GameController.h"
#include "game/core/TimeScaleHolds.h"
#include "game/save/CurrencySave.h"
#include "game/save/SaveManager.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/audio/IAudioManager.h"
#include "game/services/easing/EasingManager.h"
#include "game/ui/ScalingLabelBehavior.h"
#include "game/ui/chest/ChestAbilityBehavior.h"
#include "game/ui/chest/ChestLineBehavior.h"
#include "game/ui/chest/ChestReward.h"
#include "game/ui/chest/ChestWindowBehavior.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/fixtures/UIKit.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using namespace Brannoch;
using namespace Brannoch::UI;
using Brannoch::Abilities::AbilityData;

// The hashes are computed from the sounds' names at compile time. They must match the names the
// window plays, or the counts below would stay at 0.
constexpr int32_t ABILITY_POPUP_HASH = Engine::StringHash("Chest Ability Popup");
constexpr int32_t IN_PROGRESS_HASH = Engine::StringHash("Chest In Progress");

// Records every sound and every change of the music, and plays nothing.
class RecordingAudio final : public Audio::IAudioManager {
 public:
  struct Played {
    int32_t hash;
    float pitch;
  };
  float SoundVolume() const override { return 1.0f; }
  void SetSoundVolume(float) override {}
  float MusicVolume() const override { return musicSetting; }
  // Writes are counted as well as stored, because a write of the same value would leave no trace
  // in musicSetting.
  void SetMusicVolume(float volume) override {
    musicSetting = volume;
    ++musicSettingWrites;
  }
  // Hash and pitch are recorded in the order of the calls, and the volume is dropped. The null
  // result means that callers in these tests get no source to work with.
  Engine::AudioSource* PlaySound(int32_t hash, float, float pitch) override {
    played.push_back({hash, pitch});
    return nullptr;
  }
  // Sounds played through clip data rather than a hash leave no record, so CountOf and PitchesOf
  // do not see them.
  Engine::AudioSource* PlaySound(Audio::AudioClipData&, float, float) override { return nullptr; }
  Engine::AudioSource* PlayMusic(Audio::AudioClipData&) override { return nullptr; }
  Engine::AudioSource* PlayMusic(int32_t) override { return nullptr; }
  float MusicDuck() const override { return duck; }
  // The duck is a factor kept apart from the music setting, as in the interface, so a test can see
  // which of the two the window changed.
  void SetMusicDuck(float factor) override { duck = factor; }

  std::vector<float> PitchesOf(int32_t hash) const {
    std::vector<float> out;
    for (const Played& p : played) {
      if (p.hash == hash) out.push_back(p.pitch);
    }
    return out;
  }
  int CountOf(int32_t hash) const { return static_cast<int>(PitchesOf(hash).size()); }

  std::vector<Played> played;
  // The setting starts at 0.8 and not at 1, so a window that put back a full volume of 1 would be
  // noticed.
  float musicSetting = 0.8f;
  int musicSettingWrites = 0;
  float duck = 1.0f;
};

class ChestWindowTest : public Testing::WorldTest {
 protected:
  ChestWindowTest() {
    // The data folder must be set before the save manager is added, so that it reads and writes in
    // this test's temporary folder.
    Engine::Storage::SetPersistentDataPath(folder.Path());
    Engine::PreferenceStore::ResetDefault();
    Make("Easing")->AddComponent<Easing::EasingManager>();
    Make("Save Manager")->AddComponent<Save::SaveManager>();
    Make("EventSystem")->AddComponent<Engine::UI::EventSystem>();
    // The world refers to the fixture's own audio object. Members of this class are destroyed
    // before the base class and its world, so the destructor has to unregister it first.
    world->Services().Register<Audio::IAudioManager>(audio);
    Engine::UI::Screen::Resize({1280, 720});
    for (int i = 0; i < 5; ++i) {
      abilities[i].icon = "ability_icon_" + std::to_string(i);
      abilities[i].title = "Ability " + std::to_string(i);
    }
  }
  ~ChestWindowTest() override {
    // The time scale is global. A test that ends with the window still open would otherwise leave
    // the next one standing still at 0.
    Engine::Time::SetTimeScale(1.0f);
    world->Services().Unregister<Audio::IAudioManager>(audio);
    world.reset();  // the save manager goes before its data folder does
    Engine::Storage::SetPersistentDataPath("");
    Engine::PreferenceStore::ResetDefault();
  }

  // The window as the template builds it; `tune` changes its authored fields before it wakes.
  ChestWindowBehavior* Build(const std::function<void(ChestWindowBehavior&)>& tune = {}) {
    using Testing::MakeRect;
    Engine::GameObject* root = Testing::MakeCanvas(*world, "Chest Window", 30);
    // The root stays inactive until everything is wired and tuned. The window checks its tier
    // lists when it wakes, so a change made later would miss that check.
    root->SetActive(false);
    auto* window = root->AddComponent<ChestWindowBehavior>();
    Engine::GameObject* background = MakeRect(*world, root, "Background", Testing::Stretch());
    background->AddComponent<Engine::UI::Image>();
    window->backgroundButton = background->AddComponent<Engine::UI::Button>();
    Engine::GameObject* panel = MakeRect(*world, root, "Window", {.position = {0, -1700}, .size = {720, 1000}});
    window->windowRect = panel->GetComponent<Engine::UI::RectTransform>();
    // The panel is built at the same place it closes to, so the opening slide starts from its
    // authored position.
    window->closedPosition = {0, -1700};

    Engine::GameObject* coins = MakeRect(*world, panel, "Coins", {.size = {400, 70}});
    auto* label = coins->AddComponent<ScalingLabelBehavior>();
    label->label = MakeRect(*world, coins, "Amount", {.size = {60, 70}})->AddComponent<Engine::UI::Text>();
    window->coinsLabel = label;

    // One inactive template serves the icons of all five lines. It has no parent, so it is not
    // destroyed with the window, and a later Build makes a new one.
    iconTemplate = MakeRect(*world, nullptr, "Icon Template", {.size = {64, 64}});
    iconTemplate->AddComponent<Engine::UI::Image>();
    iconTemplate->SetActive(false);
    for (int i = 0; i < 5; ++i) {
      // The lines lie 100 apart and are 88 high, at y 0, -100 and so on down to -400. The skip
      // test expects this height of 88 back.
      Engine::GameObject* lineObject =
          MakeRect(*world, panel, "Line " + std::to_string(i), {.position = {0, -100.0f * i}, .size = {600, 88}});
      auto* line = lineObject->AddComponent<ChestLineBehavior>();
      line->lineRect = lineObject->GetComponent<Engine::UI::RectTransform>();
      line->lineImage = lineObject->AddComponent<Engine::UI::Image>();
      Engine::GameObject* previewObject = MakeRect(*world, lineObject, "Preview", Testing::Stretch());
      auto* preview = previewObject->AddComponent<ChestAbilityBehavior>();
      preview->abilityIcon = MakeRect(*world, previewObject, "Icon")->AddComponent<Engine::UI::Image>();
      preview->abilityDescription = MakeRect(*world, previewObject, "Name")->AddComponent<Engine::UI::Text>();
      line->abilityPreview = preview;
      line->sparkObject = MakeRect(*world, lineObject, "Spark");
      line->abilityImagePrefab = iconTemplate;
      // Start and end are 680 apart and the icons 110, which leaves room for about six icons on a
      // line at a time.
      line->lineStartPosition = {-340, 0};
      line->lineEndPositon = {340, 0};
      line->abilitiesSpacing = 110;
      line->abilitiesSpeed = 1500;
      // Lines start hidden; opening shows as many of them as there are rewards.
      lineObject->SetActive(false);
      window->lines.push_back(line);
    }
    Engine::GameObject* take = MakeRect(*world, panel, "Take", {.size = {320, 104}});
    take->AddComponent<Engine::UI::Image>();
    window->takeButton = take->AddComponent<Engine::UI::Button>();
    window->takeButtonCanvasGroup = take->AddComponent<Engine::UI::CanvasGroup>();
    // Five entries, one for each line, keep the warning about short tiers quiet unless a test
    // shortens a list through tune.
    const std::vector<Engine::Color> five(5, Engine::Color::White());
    window->colorsTier1 = window->colorsTier2 = window->colorsTier3 = five;
    window->pitchTier1 = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    window->pitchTier2 = {1.0f, 1.1f, 1.2f, 1.2f, 1.2f};
    // All five pitches of this tier differ, so the order of the chimes shows which line stopped
    // when.
    window->pitchTier3 = {1.0f, 1.1f, 1.2f, 1.3f, 1.4f};
    if (tune) tune(*window);
    root->SetActive(true);
    // One frame passes so that the window has started before a test opens it.
    Step();
    return window;
  }

  // The pointers lead into the fixture's array of five abilities, so count must not exceed 5.
  std::vector<AbilityData*> Rewards(int count) {
    std::vector<AbilityData*> out;
    for (int i = 0; i < count; ++i) out.push_back(&abilities[i]);
    return out;
  }
  std::vector<AbilityData*> Candidates() { return Rewards(5); }
  // Opens with `count` rewards of tier 0, 1 or 2.
  void Open(ChestWindowBehavior& window, int count) {
    // Five rewards give tier 2, three or four give tier 1, and fewer give tier 0.
    const int32_t tier = count >= 5 ? 2 : count >= 3 ? 1 : 0;
    window.OpenWindow(tier, Candidates(), Rewards(count));
  }
  // Returns -1 when there is no gold record for the run, which keeps that apart from a balance of
  // 0.
  int32_t RunGold() { return GameController::TempGold() != nullptr ? GameController::TempGold()->Amount() : -1; }
  ChestLineBehavior* Line(ChestWindowBehavior& window, int i) { return window.lines[static_cast<size_t>(i)].Get(); }

  Testing::TempFolder folder;
  RecordingAudio audio;
  Abilities::MagnetAbilityData abilities[5];
  Engine::GameObject* iconTemplate = nullptr;
};

// ---------------------------------------------------------------- the numbers

TEST(ChestRewardTest, EachTierPaysItsRangeOfCoins) {
  struct Case {
    int32_t tier;
    float draw;
    int32_t coins;
  };
  const Case cases[] = {
      {0, 0.0f, 100}, {0, 0.9999f, 149}, {0, 1.0f, 149},  // a draw of exactly 1 stays inside the range
      {1, 0.0f, 150}, {1, 0.5f, 175},    {1, 0.9999f, 199}, {2, 0.0f, 200}, {2, 0.9999f, 249},
  };
  const ChestRewardAmounts defaults;
  // The roll picks a whole number from 0 to 49, which is added to a base that grows by 50 a tier.
  // For tier 1 and a draw of 0.5 that is 150 + 25 = 175. A draw of 0.9999 gives 49.995, cut to 49,
  // and a draw of 1 would give 50, which is held at 49.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tier " << c.tier << ", draw " << c.draw);
    EXPECT_EQ(ChestCoinsReward(defaults, c.tier, ChestRandomRoll(defaults.randomRewardAmount, c.draw)), c.coins);
  }
}

TEST(ChestRewardTest, AuthoredAmountsThatCannotBePaidAreBoundedInsteadOfOverflowing) {
  // The base plus two tier steps of INT32_MAX does not fit in 32 bits, so the sum must be bounded
  // before it is narrowed. In the next case -500 + 10 is -490, which is raised to 0.
  EXPECT_EQ(ChestCoinsReward({INT32_MAX, INT32_MAX, 0}, 2, 0), INT32_MAX);
  EXPECT_EQ(ChestCoinsReward({-500, 50, 50}, 0, 10), 0) << "a chest never takes gold";
  EXPECT_EQ(ChestRandomRoll(0, 0.7f), 0);
  EXPECT_EQ(ChestRandomRoll(-5, 0.7f), 0);
  // A draw that is not a number has to be caught before it is turned into an integer, since that
  // conversion is undefined in C++.
  EXPECT_EQ(ChestRandomRoll(50, NAN), 0);
}

TEST(ChestRewardTest, ShortColourAndPitchListsServeLaterLinesWithTheirLastEntry) {
  struct Case {
    std::vector<float> pitches;
    int32_t line;
    float expected;
  };
  const Case cases[] = {
      {{1.0f, 1.1f, 1.2f, 1.3f, 1.4f}, 4, 1.4f},
      {{1.0f, 1.5f}, 1, 1.5f},
      {{1.0f, 1.5f}, 4, 1.5f},  // past the end: the last entry
      {{0.8f}, 3, 0.8f},
      {{}, 2, 1.0f},  // nothing authored: the fallback
      {{1.0f, 1.5f}, -1, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pitches.size() << " entries, line " << c.line);
    // The last argument is the fallback for an empty list or a negative line. Entries come back
    // unchanged, so an exact comparison of floats holds.
    EXPECT_EQ(ChestTierEntry(c.pitches, c.line, 1.0f), c.expected);
  }
}

TEST(ChestRewardTest, TheCoinsCountLongerForMoreRewards) {
  const ChestTimings defaults;
  EXPECT_FLOAT_EQ(ChestCoinsDuration(defaults, 1), 4.5f);
  EXPECT_FLOAT_EQ(ChestCoinsDuration(defaults, 3), 5.5f);
  EXPECT_FLOAT_EQ(ChestCoinsDuration(defaults, 5), 6.5f);
  EXPECT_FLOAT_EQ(ChestLineDuration(defaults, 4), 7.0f);
}

// ---------------------------------------------------------------- the show

TEST_F(ChestWindowTest, TheRevealRunsOnRealTimeWhileTheGameStandsStill) {
  ChestWindowBehavior* window = Build();
  Open(*window, 5);
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
  // The hold is tied to the window that took it, so other holders of the time scale can be told
  // apart from it.
  EXPECT_TRUE(TimeScaleHolds::IsHeldBy(window));
  EXPECT_TRUE(window->IsAnimationPlaying());
  // Line i stops 5 + 0.5 i seconds after opening, chiming at its tier's pitch.
  const float stops[] = {5.0f, 5.5f, 6.0f, 6.5f, 7.0f};
  float now = 0.0f;
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(testing::Message() << "line " << i);
    StepSeconds(stops[i] - 0.05f - now);
    EXPECT_FALSE(Line(*window, i)->HasStopped());
    if (i == 0) {
      EXPECT_GT(Line(*window, i)->ActiveIconCount(), 0) << "the reel spins";
    }
    StepSeconds(0.1f);
    now = stops[i] + 0.05f;
    EXPECT_TRUE(Line(*window, i)->HasStopped());
    EXPECT_EQ(Line(*window, i)->ActiveIconCount(), 0);
  }
  // Comparing the whole list checks the order and the number of chimes at once: one for each line,
  // with none repeated.
  EXPECT_EQ(audio.PitchesOf(ABILITY_POPUP_HASH), (std::vector<float>{1.0f, 1.1f, 1.2f, 1.3f, 1.4f}));
  // The coins finish at 0.8 + 6.5 = 7.3 s; then the take button fades in.
  StepSeconds(7.25f - now);
  // At 7.25 s the count is 0.05 s short of its end, so the last coins are still missing. The next
  // step goes to 7.35 s, just past it.
  EXPECT_LT(window->ShownCoins(), window->CoinsReward());
  EXPECT_FALSE(window->takeButton->interactable);
  StepSeconds(0.1f);
  EXPECT_EQ(window->ShownCoins(), window->CoinsReward());
  EXPECT_FALSE(window->IsAnimationPlaying());
  EXPECT_EQ(audio.CountOf(IN_PROGRESS_HASH), 1);
  // The button turns live at the end of its fade and not with the last coin, so the fade gets 0.35
  // s of its own.
  StepSeconds(0.35f);
  EXPECT_TRUE(window->takeButton->interactable);
  EXPECT_FLOAT_EQ(window->takeButtonCanvasGroup->alpha, 1.0f);
  // The button is selected as well as live, so it can be confirmed without a pointer.
  EXPECT_TRUE(window->takeButton->IsSelected());
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "still waiting for the take";
}

TEST_F(ChestWindowTest, EachTierShowsOneLinePerRewardAndPaysItsRange) {
  struct Case {
    int count;
    int32_t least, most;
  };
  const Case cases[] = {{1, 100, 149}, {3, 150, 199}, {5, 200, 249}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " rewards");
    ChestWindowBehavior* window = Build();
    // The gold carries over from one case to the next, so the balance is read again before each
    // window opens.
    const int32_t before = RunGold();
    Open(*window, c.count);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Line(*window, i)->GetGameObject().ActiveSelf(), i < c.count);
    // The roll is random here, so the test checks the tier's range, and then that exactly the
    // amount the window announced is paid.
    EXPECT_GE(window->CoinsReward(), c.least);
    EXPECT_LE(window->CoinsReward(), c.most);
    // Take is refused while the show plays, so the show has to be ended first.
    window->Skip();
    window->takeButton->Press();
    StepSeconds(0.5f);
    EXPECT_EQ(RunGold(), before + window->CoinsReward());
    EXPECT_FALSE(window->IsOpen());
    Engine::Destroy(&window->GetGameObject());
    // The step removes the old window before the next round builds another.
    Step();
  }
}

TEST_F(ChestWindowTest, SkippingShowsTheEndAtOnce) {
  ChestWindowBehavior* window = Build();
  Open(*window, 5);
  StepSeconds(0.5f);  // the window has slid in; the lines have not grown yet
  // Pressing the background does the same as Skip, here through the button as a player would.
  window->backgroundButton->Press();
  EXPECT_FALSE(window->IsAnimationPlaying());
  EXPECT_EQ(window->ShownCoins(), window->CoinsReward());
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(testing::Message() << "line " << i);
    ChestLineBehavior* line = Line(*window, i);
    // The lines had not begun to grow, so skipping must set the authored height itself and not
    // just stop a running animation.
    EXPECT_FLOAT_EQ(line->lineRect->SizeDelta().y, 88.0f) << "full height";
    EXPECT_TRUE(line->HasStopped());
    EXPECT_TRUE(line->abilityPreview->GetGameObject().ActiveSelf());
    EXPECT_EQ(line->abilityPreview->abilityIcon->sprite, "ability_icon_" + std::to_string(i));
  }
  EXPECT_TRUE(window->takeButton->interactable);
  EXPECT_FLOAT_EQ(window->takeButtonCanvasGroup->alpha, 1.0f);
  EXPECT_TRUE(window->takeButton->IsSelected());
  // Nothing of the show is left to run late.
  const int32_t coins = window->ShownCoins();
  const int chimes = audio.CountOf(ABILITY_POPUP_HASH);
  // Eight seconds are longer than the whole show of 7.3 s and the button's fade, so any timer left
  // behind would have fired by now.
  StepSeconds(8.0f);
  EXPECT_EQ(window->ShownCoins(), coins);
  EXPECT_EQ(audio.CountOf(ABILITY_POPUP_HASH), chimes);
  // Skipping chimes once for each of the five lines, and the cancelled stops add none afterwards.
  EXPECT_EQ(chimes, 5);
}

// ---------------------------------------------------------------- take, once

TEST_F(ChestWindowTest, TakePaysOnceHoweverOftenItIsPressed) {
  struct Case {
    const char* name;
    int pressesInTheSameFrame;
    bool pressDuringTheSlide;
    bool closeDuringTheSlide;
  };
  const Case cases[] = {
      {"one press", 1, false, false},
      {"a double press in one frame", 2, false, false},
      {"a second press while it slides away", 1, true, false},
      {"a close while it slides away", 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChestWindowBehavior* window = Build();
    int closed = 0;
    // The handler refers to a local counter. The window is destroyed at the end of the round,
    // before that counter goes out of scope.
    window->OnClosed.Add([&closed] { ++closed; });
    const int32_t before = RunGold();
    Open(*window, 3);
    window->takeButton->Press();  // not yet: the show is playing and the button is not live
    EXPECT_EQ(RunGold(), before);
    window->Skip();
    for (int i = 0; i < c.pressesInTheSameFrame; ++i) window->takeButton->Press();
    // The phase changes within the press itself. A second press in the same frame already meets a
    // closing window and cannot pay again.
    EXPECT_EQ(window->Phase(), ChestWindowPhase::Closing);
    EXPECT_FALSE(window->takeButton->interactable) << "the first press turns it off";
    StepSeconds(0.1f);
    // Take is called directly, past the button that is already off, so the window's own phase has
    // to refuse it. CloseWindow during the slide must likewise not report a second closing.
    if (c.pressDuringTheSlide) window->Take();
    if (c.closeDuringTheSlide) window->CloseWindow();
    // Together with the 0.1 s above this makes 0.5 s, enough for the window to slide out and let
    // the game run again.
    StepSeconds(0.4f);
    EXPECT_EQ(RunGold(), before + window->CoinsReward());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(window->IsOpen());
    window->CloseWindow();  // closed: nothing
    window->Take();
    StepSeconds(0.5f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(RunGold(), before + window->CoinsReward());
    Engine::Destroy(&window->GetGameObject());
    Step();
  }
}

// ---------------------------------------------------------------- tiers and music

TEST_F(ChestWindowTest, ShortTierListsAreClampedAtTheirLastEntryWithOneWarning) {
  const Engine::Color gold{1.0f, 0.8f, 0.2f, 1.0f}, violet{0.6f, 0.4f, 0.9f, 1.0f};
  ChestWindowBehavior* window = Build([&](ChestWindowBehavior& w) {
    w.colorsTier3 = {gold, violet};
    w.pitchTier3 = {1.0f, 1.25f};
  });
  // Both lists are short, yet there is one warning for the window, and it comes on waking, before
  // anything is opened.
  EXPECT_EQ(logs.Count("chest.short_tier"), 1);
  Open(*window, 5);
  window->Skip();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(testing::Message() << "line " << i);
    const Engine::Color expected = i == 0 ? gold : violet;
    EXPECT_EQ(Line(*window, i)->lineImage->color, expected);
    EXPECT_FLOAT_EQ(Line(*window, i)->Pitch(), i == 0 ? 1.0f : 1.25f);
  }
  window->OpenWindow(7, Candidates(), Rewards(5));  // busy: refused
  EXPECT_EQ(logs.Count("chest.window_busy"), 1);
}

TEST_F(ChestWindowTest, TheContentCheckAsksForFiveColoursAndPitchesPerTier) {
  Engine::GameObject* object = Make("Authored");
  // The object stays inactive because this test just reads the fields; a window that woke would
  // run its own check of the lists.
  object->SetActive(false);
  auto* window = object->AddComponent<ChestWindowBehavior>();
  const Engine::Json authored = Engine::Json::parse(R"({
    "colorsTier1": ["#ffffff", "#ffffff", "#ffffff", "#ffffff", "#ffffff"],
    "colorsTier2": ["#ffffff", "#ffffff"],
    "pitchTier1": [1, 1, 1, 1, 1, 1],
    "pitchTier3": [1.0]
  })");
  std::vector<Engine::ContentProblem> problems;
  Engine::ReadContext ctx("templates/ui/chest.json", nullptr, &problems);
  Engine::JsonReadVisitor reader(authored, ctx);
  window->Fields(reader);
  // A key that no field has read would be added to the problems here, so the count below also
  // shows that the four names are known.
  reader.ReportUnknown();
  // Five is the least and not the exact number: the six pitches of tier 1 pass. Lists left out of
  // the JSON, such as colorsTier3, are not reported either.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].location.find("colorsTier2"), std::string::npos) << problems[0].location;
  EXPECT_NE(problems[1].location.find("pitchTier3"), std::string::npos) << problems[1].location;
  EXPECT_EQ(window->colorsTier2.size(), 2u) << "read all the same, and clamped when shown";
}

TEST_F(ChestWindowTest, AnUnknownTierIsShownAsTheNearestOne) {
  ChestWindowBehavior* window = Build();
  window->OpenWindow(9, Candidates(), Rewards(5));
  // Tier 9 is brought down to 2, the highest, and the payout follows the corrected tier: at least
  // 200 coins.
  EXPECT_EQ(window->TierId(), 2);
  EXPECT_GE(window->CoinsReward(), 200);
  EXPECT_EQ(logs.Count("chest.tier_out_of_range"), 1);
}

TEST_F(ChestWindowTest, TheMusicIsLoweredWhileOpenAndTheMusicSettingIsNeverTouched) {
  ChestWindowBehavior* window = Build();
  Open(*window, 1);
  StepSeconds(0.15f);
  // At 0.15 s the duck is partway between 1 and 0. By 0.45 s in all it has reached 0.
  EXPECT_GT(audio.duck, 0.0f);
  EXPECT_LT(audio.duck, 1.0f) << "it fades";
  StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(audio.duck, 0.0f);
  window->Skip();
  window->Take();
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(audio.duck, 1.0f);
  // The count of writes is checked next to the value, because lowering the setting and putting it
  // back would also end at 0.8.
  EXPECT_EQ(audio.musicSettingWrites, 0);
  EXPECT_FLOAT_EQ(audio.musicSetting, 0.8f);
}

TEST_F(ChestWindowTest, AWindowGoneWhileOpenGivesBackTheGameAndTheMusic) {
  ChestWindowBehavior* window = Build();
  Open(*window, 3);
  StepSeconds(1.0f);
  ASSERT_FLOAT_EQ(audio.duck, 0.0f);
  // Neither Take nor CloseWindow has run, so the destruction alone must release the time scale and
  // restore the music. Otherwise the game would stay frozen and silent with no window left to
  // close.
  Engine::Destroy(&window->GetGameObject());
  Step();
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(TimeScaleHolds::IsHeld());
  EXPECT_FLOAT_EQ(audio.duck, 1.0f);
}

// The real audio service: the duck lowers what plays, never the setting that is saved.
TEST_F(ChestWindowTest, TheAudioServicesDuckNeverReachesTheMusicSetting) {
  world->Services().Unregister<Audio::IAudioManager>(audio);
  auto* manager = Make("Audio")->AddComponent<Audio::AudioManager>();
  Step();  // it binds its settings when it starts
  Audio::MemoryAudioVolumes volumes;
  // The volumes live in this test, so the manager is detached from them below before they go out
  // of scope.
  manager->UseVolumes(&volumes);
  manager->SetMusicVolume(0.6f);
  ChestWindowBehavior* window = Build();
  Open(*window, 1);
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(manager->MusicDuck(), 0.0f);
  EXPECT_FLOAT_EQ(manager->MusicVolume(), 0.6f);
  // The manager's answer and the stored volume are checked separately: a duck written through to
  // the store would silence the music for good once saved.
  EXPECT_FLOAT_EQ(volumes.MusicVolume(), 0.6f);
  window->Skip();
  window->Take();
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(manager->MusicDuck(), 1.0f);
  EXPECT_FLOAT_EQ(volumes.MusicVolume(), 0.6f);
  manager->UseVolumes(nullptr);
  world->Services().Register<Audio::IAudioManager>(audio);
}

// ---------------------------------------------------------------- the shipped window

TEST_F(ChestWindowTest, TheShippedTemplateIsWiredTogetherAndPays) {
  world->SetContentRoot(BRANNOCH_CONTENT_DIR);
  // LoadTemplate gives the shared original; the test works on an instance of it and leaves the
  // original as loaded.
  Engine::GameObject* original = world->Assets().LoadTemplate("templates/ui/chest_window.json");
  ASSERT_NE(original, nullptr);
  auto* window = world->Instantiate(*original)->GetComponent<ChestWindowBehavior>();
  ASSERT_NE(window, nullptr);
  Step();
  // No warning after the first step means that each shipped tier list covers all five lines.
  EXPECT_EQ(logs.Count("chest.short_tier"), 0);
  // These references are resolved from names in the template, so a renamed or removed object shows
  // up here as null.
  EXPECT_NE(window->windowRect.Get(), nullptr);
  EXPECT_NE(window->chestAnimator.Get(), nullptr);
  EXPECT_NE(window->coinsParticle.Get(), nullptr);
  EXPECT_NE(window->coinsLabel.Get(), nullptr);
  EXPECT_NE(window->takeButtonCanvasGroup.Get(), nullptr);
  ASSERT_EQ(window->lines.size(), 5u);
  const int32_t before = RunGold();
  Open(*window, 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(testing::Message() << "line " << i);
    ChestLineBehavior* line = Line(*window, i);
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line->abilityPreview.Get(), nullptr);
    EXPECT_NE(line->sparkObject.Get(), nullptr);
    // A line grows to its authored height when it is revealed, so a height of 0 would leave it
    // invisible.
    EXPECT_GT(line->LineHeight(), 0.0f);
  }
  StepSeconds(2.5f);
  EXPECT_GT(Line(*window, 0)->ActiveIconCount(), 0);
  EXPECT_EQ(window->chestAnimator->CurrentStateName(), "Opened") << "opened on arrival, then glowing";
  // The background press skips the show and makes the take button live at once; of the two presses
  // that follow, just the first pays.
  window->backgroundButton->Press();
  window->takeButton->Press();
  window->takeButton->Press();
  StepSeconds(0.5f);
  EXPECT_EQ(RunGold(), before + window->CoinsReward());
  EXPECT_GE(window->CoinsReward(), 200);
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

}  // namespace
