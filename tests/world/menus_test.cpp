// The main menu's windows on the flow scenes (tests/data/scenes/flow): the
// stage selector's clamps and locks, the settings written through their
// services and found again after a restart, the narrative intro that loads
// its stage once however it ends, and the lobby's wiring of its buttons.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/menus/KeyRebindButtonBehavior.h"
#include "game/menus/NarrativeSceneController.h"
#include "game/menus/SettingsWindowBehavior.h"
#include "game/menus/StageSelectWindowBehavior.h"
#include "game/meta/LobbyWindowBehavior.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/input/InputManager.h"
#include "game/services/vibration/VibrationManager.h"
#include "tests/fixtures/GameFlow.h"

namespace {

using Brannoch::NarrativeSceneController;
using Brannoch::StageData;
using Brannoch::StagesDatabase;
using Brannoch::UI::KeyRebindButtonBehavior;
using Brannoch::UI::LobbyWindowBehavior;
using Brannoch::UI::SettingsWindowBehavior;
using Brannoch::UI::StageSelectWindowBehavior;
using Testing::GameController;

// Helpers to start the game up to the lobby and to hang hand-built windows into it. A test calls
// ToMenu first, builds its window from Make and Child, and then reads the result both from the
// window and from the save record or service behind it.
class MenusTest : public Testing::GameFlowTest {
 protected:
  // The first start of the game, up to the lobby, from a save left as given.
  void ToMenu(int32_t selected = 0, int32_t maxReached = 0) {
    // A restart test calls Launch and Settle again without this step, so that the second start
    // finds what the first one stored.
    Prepare(0, 0, false, selected, maxReached);
    Launch();
    Settle();
  }
  // The child keeps its own active flag, so under a closed window it is active itself and still
  // not shown.
  Engine::GameObject* Child(Engine::GameObject& parent, const std::string& name) {
    Engine::GameObject* child = Make(name);
    child->GetTransform().SetParent(&parent.GetTransform(), false);
    child->AddComponent<Engine::UI::RectTransform>();
    return child;
  }
  template <class T>
  T* ChildWith(Engine::GameObject& parent, const std::string& name) {
    return Child(parent, name)->AddComponent<T>();
  }
  // Asks for the whole chain of parents, not just the object's own flag: a control in a closed
  // window counts as hidden. Null counts as hidden too.
  bool Shown(const Engine::Component* c) const { return c != nullptr && c->GetGameObject().ActiveInHierarchy(); }
  // For the references that point at a plain object instead of a component, such as the lock and
  // the coming soon label.
  bool Shown(const Engine::GameObject* o) const { return o != nullptr && o->ActiveInHierarchy(); }

  // A stage selector over `db`, built closed, as the main menu holds it.
  StageSelectWindowBehavior* MakeStageSelect(StagesDatabase& db) {
    Engine::GameObject* root = Make("Stage Select");
    // Closed before the component goes on and left closed until a test calls Open, so that all
    // references are in place when the window first becomes active.
    root->SetActive(false);
    root->AddComponent<Engine::UI::RectTransform>();
    auto* window = root->AddComponent<StageSelectWindowBehavior>();
    // The window gets the caller's database by address, so `db` has to stay alive for as long as
    // the window is used.
    window->stagesDatabase = Engine::AssetRef<StagesDatabase>("stages/test.json", &db);
    window->stageIcon = ChildWith<Engine::UI::Image>(*root, "Icon");
    window->lockImage = Child(*root, "Lock");
    window->comingSoonLabel = Child(*root, "Coming Soon");
    window->stageLabel = ChildWith<Engine::UI::Text>(*root, "Name");
    window->stageNumberLabel = ChildWith<Engine::UI::Text>(*root, "Number");
    window->leftButton = ChildWith<Engine::UI::Button>(*root, "Left");
    window->rightButton = ChildWith<Engine::UI::Button>(*root, "Right");
    window->backButton = ChildWith<Engine::UI::Button>(*root, "Back");
    return window;
  }
};

// Ids 0 to 2 with icons "stage_0" to "stage_2". Only the last is marked as not playable; the first
// two keep the default flag, which the expectations below take to mean playable.
StagesDatabase ThreeStages() {
  StagesDatabase db;
  db.stages.resize(3);
  const char* names[] = {"Dusk Forest", "Frost Hollow", "Ember Pass"};
  for (size_t i = 0; i < 3; ++i) {
    db.stages[i].displayName = names[i];
    db.stages[i].icon = "stage_" + std::to_string(i);
  }
  db.stages[2].isPlayable = false;
  return db;
}

// ---------------------------------------------------------------- stage select

TEST_F(MenusTest, StageSelectClampsTheSelectionAndShowsLocksAndComingSoon) {
  // One saved state and what the window should make of it; `left` and `right` say whether the
  // browse buttons show.
  struct Case {
    int32_t selected, maxReached;
    int32_t shown;  // and stored
    bool locked, comingSoon, left, right;
  };
  // The lock needs a playable stage beyond the reached one: selected 1 with reached 0 is locked,
  // with reached 1 it is not. Left shows for ids above 0, right for ids below 2, the last of
  // three.
  const Case cases[] = {
      {0, 0, 0, false, false, false, true},  // the first: no way left
      {1, 0, 1, true, false, true, true},    // playable but not reached: locked
      {1, 1, 1, false, false, true, true},   // reached
      {2, 2, 2, false, true, true, false},   // the last, not playable: coming soon, no lock, no way right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "selected " << c.selected << ", reached " << c.maxReached);
    ToMenu(0, c.maxReached);
    StagesDatabase db = ThreeStages();
    StageSelectWindowBehavior* window = MakeStageSelect(db);
    // Written straight into the field, not through SetSelectedStageId, and before Open, so it is
    // opening the window that has to pick the value up.
    GameController::StageSave()->selectedStageId = c.selected;  // browsed to, or left so by an edited save
    window->Open();
    Step();
    EXPECT_EQ(window->ShownStageId(), c.shown);
    EXPECT_EQ(GameController::StageSave()->selectedStageId, c.shown);
    EXPECT_EQ(Shown(window->lockImage.Get()), c.locked);
    EXPECT_EQ(Shown(window->comingSoonLabel.Get()), c.comingSoon);
    EXPECT_EQ(Shown(window->leftButton.Get()), c.left);
    EXPECT_EQ(Shown(window->rightButton.Get()), c.right);
    EXPECT_EQ(window->stageLabel->GetText(), db.stages[static_cast<size_t>(c.shown)].displayName);
    // Ids count from 0, the label from 1: id 2 reads "Stage 3".
    EXPECT_EQ(window->stageNumberLabel->GetText(), "Stage " + std::to_string(c.shown + 1));
    EXPECT_EQ(window->stageIcon->sprite, "stage_" + std::to_string(c.shown));
    // Ends this game so that the next case starts its own, and takes the window down while the
    // `db` it points to is still in scope.
    world.reset();
  }
}

TEST_F(MenusTest, StageSelectBrowsesWithinTheListAndAnEditedSelectionIsPulledIn) {
  ToMenu(0, 0);
  StagesDatabase db = ThreeStages();
  StageSelectWindowBehavior* window = MakeStageSelect(db);
  Brannoch::Save::StageSave* stage = GameController::StageSave();
  stage->selectedStageId = 9;  // beyond the list: an update shortened it
  window->Open();
  Step();
  // The clamp is written back to the record, not only drawn: 9 becomes 2, the last id of three
  // stages.
  EXPECT_EQ(stage->selectedStageId, 2);
  window->IncrementSelectedStageId();
  EXPECT_EQ(stage->selectedStageId, 2) << "no stage after the last";
  // Two steps lead from 2 to 0; the other two push against the lower end.
  for (int i = 0; i < 4; ++i) window->DecrementSelectedStageId();
  EXPECT_EQ(stage->selectedStageId, 0) << "none before the first";
  // Goes through the button, which also proves its wiring. The reached stage is 0 here, so stage 1
  // is locked and can still be browsed to.
  window->rightButton->Press();
  EXPECT_EQ(stage->selectedStageId, 1) << "browsing past the reached stage is allowed";
  EXPECT_EQ(window->ShownStageId(), 1) << "the record's change redraws the window";
  // The setter, unlike a write to the field, tells the open window, which redraws at once: no
  // frame is stepped before the check.
  stage->SetSelectedStageId(0);  // the lobby behind it changes the selection too
  EXPECT_EQ(window->ShownStageId(), 0);

  int backs = 0;
  window->Init([&] { ++backs; });
  window->backButton->Press();
  EXPECT_EQ(backs, 1);
  EXPECT_FALSE(window->GetGameObject().ActiveSelf()) << "it closes itself before calling back";
  // The record moves to 1 while the window keeps the 0 it drew last.
  stage->SetSelectedStageId(1);
  EXPECT_EQ(window->ShownStageId(), 0) << "closed, it no longer follows the record";
}

TEST_F(MenusTest, AnEmptyStagesDatabaseDrawsNothingAndSaysSoOnce) {
  ToMenu(0, 0);
  StagesDatabase empty;
  StageSelectWindowBehavior* window = MakeStageSelect(empty);
  Brannoch::Save::StageSave* stage = GameController::StageSave();
  stage->selectedStageId = 0;
  // Several rounds on one window, since the log must hold a single "menu.no_stages" at the end,
  // however often it is opened and browsed.
  for (int round = 0; round < 3; ++round) {
    window->Open();
    Step();
    window->IncrementSelectedStageId();
    window->DecrementSelectedStageId();
    // An id outside the list, given directly instead of through the record, must draw nothing
    // either.
    window->InitStage(5);
    window->Close();
  }
  // -1 stands for no stage shown; 0 would be the id of a real first stage.
  EXPECT_EQ(window->ShownStageId(), -1);
  // With no stages the last id would be 0 - 1 = -1, a range without a valid value, so the record
  // has to stay as it was.
  EXPECT_EQ(stage->selectedStageId, 0) << "nothing clamped into [0, -1]";
  EXPECT_FALSE(Shown(window->stageLabel.Get()));
  EXPECT_FALSE(Shown(window->stageIcon.Get()));
  // Open again, because Back can only count as shown while its window is.
  window->Open();
  Step();
  EXPECT_FALSE(Shown(window->leftButton.Get()));
  EXPECT_FALSE(Shown(window->rightButton.Get()));
  EXPECT_TRUE(Shown(window->backButton.Get())) << "the way back stays";
  EXPECT_EQ(logs.Count("menu.no_stages"), 1);
}

// ---------------------------------------------------------------- settings

class SettingsTest : public MenusTest {
 protected:
  // The services the flow's loading screen lacks, added as the shipped one carries them.
  void AddInputAndVibration() {
    // Both services are added while the object is inactive and wake together. Call this after
    // ToMenu and before MakeSettings, and again after a restart, since the objects went with the
    // old world.
    Engine::GameObject* services = Make("More Services");
    services->SetActive(false);
    services->AddComponent<Brannoch::Input::InputManager>();
    services->AddComponent<Brannoch::Vibration::VibrationManager>();
    services->SetActive(true);
    Step(2);
  }
  SettingsWindowBehavior* MakeSettings() {
    Engine::GameObject* root = Make("Settings");
    // Inactive until the controls are assigned, so that the window starts with the full set.
    root->SetActive(false);
    root->AddComponent<Engine::UI::RectTransform>();
    auto* window = root->AddComponent<SettingsWindowBehavior>();
    window->musicToggle = ChildWith<Engine::UI::Toggle>(*root, "Music");
    window->soundToggle = ChildWith<Engine::UI::Toggle>(*root, "Sound");
    window->vibrationToggle = ChildWith<Engine::UI::Toggle>(*root, "Vibration");
    window->musicSlider = ChildWith<Engine::UI::Slider>(*root, "Music Volume");
    window->soundSlider = ChildWith<Engine::UI::Slider>(*root, "Sound Volume");
    Engine::GameObject* key = Child(*root, "Move Up");
    // The rebind component and the Button it listens to sit on the same object; `part` picks which
    // direction of the movement binding it changes.
    auto* rebind = key->AddComponent<KeyRebindButtonBehavior>();
    rebind->button = key->AddComponent<Engine::UI::Button>();
    rebind->part = "up";
    window->keyButtons.emplace_back(rebind);
    window->backButton = ChildWith<Engine::UI::Button>(*root, "Back");
    root->SetActive(true);
    Step(2);  // the controls are set one frame after start
    return window;
  }
  // The key that moves the hero up now: the player's override if there is one, else the default.
  // It asks the input service and not the button, so the tests see the binding itself. The service
  // must exist already, as its instance is used without a check.
  static std::string MoveUpKey() {
    const auto* input = Brannoch::Input::InputManager::instance.Get();
    const Engine::InputAction* move = input->InputAsset()->FindAction("Gameplay/Movement");
    // Picked by position: the WASD binding is the fourth of the movement action, so reordering the
    // bindings in the input asset breaks this lookup.
    const Engine::InputBinding& wasd = move->bindings[3];
    return wasd.overrideUp.empty() ? wasd.up : wasd.overrideUp;
  }
};

TEST_F(SettingsTest, WhatThePlayerSetsIsStoredAndFoundAgainAfterARestart) {
  ToMenu();
  AddInputAndVibration();
  SettingsWindowBehavior* window = MakeSettings();
  Brannoch::Audio::AudioManager* audio = Brannoch::Audio::AudioManager::instance;
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(window->musicToggle->IsOn()) << "a fresh save has both volumes at 1";
  EXPECT_FLOAT_EQ(window->soundSlider->Value(), 1.0f);

  window->musicToggle->SetIsOn(false);
  EXPECT_EQ(audio->MusicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(window->musicSlider->Value(), 0.0f) << "the slider follows its toggle";
  // The other direction: here the slider is moved and the toggle has to agree with it.
  window->soundSlider->SetValue(0.4f);
  EXPECT_FLOAT_EQ(audio->SoundVolume(), 0.4f);
  EXPECT_TRUE(window->soundToggle->IsOn()) << "a volume above 0 is on";
  window->vibrationToggle->SetIsOn(false);
  KeyRebindButtonBehavior* up = window->keyButtons[0].Get();
  up->button->Press();
  EXPECT_TRUE(up->IsWaiting());
  // Hands over the key path as if the player had pressed that key, which ends the wait begun by
  // the button.
  up->Accept("key/I");
  EXPECT_EQ(MoveUpKey(), "key/I");

  // Writes the records out now, so that the files can be read while this game still runs.
  Brannoch::Save::SaveManager::Instance()->ForceSave();
  const Engine::Json audioRecord = RecordOnDisk("Audio"), vibrationRecord = RecordOnDisk("Vibration");
  ASSERT_TRUE(audioRecord.is_object());
  ASSERT_TRUE(vibrationRecord.is_object());
  // The fallbacks here and below are values the checks reject (-1 for a volume, true for
  // vibration), so a missing field fails instead of passing unnoticed.
  EXPECT_FLOAT_EQ(audioRecord.value("soundVolume", -1.0f), 0.4f);
  EXPECT_FLOAT_EQ(audioRecord.value("musicVolume", -1.0f), 0.0f);
  EXPECT_FALSE(vibrationRecord.value("isVibrationEnabled", true));
  // Everything taken from the first game is gone after this, which is why the window is built anew
  // and the audio service is looked up again.
  world.reset();

  Launch();
  Settle();
  AddInputAndVibration();
  window = MakeSettings();
  EXPECT_FLOAT_EQ(Brannoch::Audio::AudioManager::instance->SoundVolume(), 0.4f);
  EXPECT_EQ(Brannoch::Audio::AudioManager::instance->MusicVolume(), 0.0f);
  EXPECT_FALSE(window->musicToggle->IsOn());
  EXPECT_FLOAT_EQ(window->soundSlider->Value(), 0.4f);
  // Vibration is the exception: every start turns it back on, whatever was stored.
  EXPECT_TRUE(window->vibrationToggle->IsOn());
  // Checked twice, in the input service and on the new button, because the stored key has to reach
  // both.
  EXPECT_EQ(MoveUpKey(), "key/I");
  EXPECT_EQ(window->keyButtons[0]->BoundPath(), "key/I");
}

TEST_F(SettingsTest, EscapeWhileWaitingForAKeyKeepsTheOldKeyAndTheWindowOpen) {
  ToMenu();
  AddInputAndVibration();
  SettingsWindowBehavior* window = MakeSettings();
  int backs = 0;
  window->Init([&] { ++backs; });
  KeyRebindButtonBehavior* up = window->keyButtons[0].Get();
  const std::string before = up->BoundPath();
  up->BeginWaiting();
  // The cancel path arrives like any other key but must end the wait without being bound.
  up->Accept(std::string(KeyRebindButtonBehavior::CANCEL_KEY_PATH));
  EXPECT_FALSE(up->IsWaiting());
  // The wait is over, yet the button still claims the keys for the rest of this frame; no frame is
  // stepped between Accept and this check.
  EXPECT_TRUE(up->HoldsKeysThisFrame()) << "so the window's Back ignores that Escape";
  EXPECT_EQ(up->BoundPath(), before);
  EXPECT_EQ(backs, 0);
}

// ---------------------------------------------------------------- the narrative intro

class NarrativeTest : public MenusTest {
 protected:
  // An intro that continues by itself after `autoContinue` seconds, with the boss appearing
  // halfway, at 0.25 s for 0.5. The times are set while the object is inactive, before the intro
  // starts running.
  NarrativeSceneController* MakeNarrative(float autoContinue) {
    Engine::GameObject* object = Make("Narrative");
    object->SetActive(false);
    auto* narrative = object->AddComponent<NarrativeSceneController>();
    narrative->autoContinueTime = autoContinue;
    narrative->bossAppearDelay = autoContinue / 2;
    object->SetActive(true);
    Step();
    return narrative;
  }
  // Counts the loads of the Game scene since `events` was last cleared, so clear it just before
  // the intro is ended.
  int GameLoads() const { return static_cast<int>(std::count(events.begin(), events.end(), "+Game")); }
};

TEST_F(NarrativeTest, HoweverItEndsTheIntroLoadsItsStageOnce) {
  enum class Ending { SkipTwice, SkipThenContinue, ContinueThenSkip };
  struct Case {
    const char* name;
    Ending ending;
  };
  const Case cases[] = {{"skip twice", Ending::SkipTwice},
                        {"skip, then the automatic continue's time passes", Ending::SkipThenContinue},
                        {"the automatic continue, then skip in the same frame", Ending::ContinueThenSkip}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToMenu();
    NarrativeSceneController* narrative = MakeNarrative(0.5f);
    events.clear();
    // Both skip cases press at once; the third waits for the intro to finish by itself.
    if (c.ending != Ending::ContinueThenSkip) narrative->Skip();
    if (c.ending == Ending::SkipTwice) narrative->Skip();
    if (c.ending == Ending::ContinueThenSkip) {
      // Frame by frame up to the automatic continue, then the late press.
      for (int i = 0; i < 120; ++i) {
        Step();
        // Fetched anew after each frame, since the intro may be destroyed as its stage loads and
        // `narrative` would then point at nothing.
        NarrativeSceneController* alive = NarrativeSceneController::Instance();
        ASSERT_NE(alive, nullptr) << "the intro went before it continued";
        if (alive->IsFinished()) {
          // Pressed with no frame in between, while the intro is finished but still there.
          alive->Skip();
          break;
        }
      }
    }
    // Longer than the 0.5 s of the automatic continue, so its time passes after a skip as well.
    // For "skip, then continue" this wait is the second ending.
    StepSeconds(0.6f);
    Settle();
    EXPECT_EQ(GameLoads(), 1);
    EXPECT_TRUE(Has("Game Marker"));
    EXPECT_EQ(logs.Count("menu.narrative_finished"), 1);
    world.reset();
    // The log count adds up over the cases, so without this the second case would find two
    // finished entries.
    logs.Clear();
  }
}

TEST_F(NarrativeTest, TwoIntrosFinishingTogetherStillLoadOnce) {
  ToMenu();
  // Ten seconds keep the automatic continue out of this test; only the calls below end the intros.
  NarrativeSceneController* first = MakeNarrative(10.0f);
  NarrativeSceneController* second = MakeNarrative(10.0f);
  events.clear();
  // Each intro's own finished flag stops only its own second ending, so with two of them the
  // single load depends on the game controller.
  first->FinishIntro();
  second->FinishIntro();  // the game controller ignores a load while one runs
  EXPECT_TRUE(first->IsFinished());
  EXPECT_TRUE(second->IsFinished());
  Settle();
  EXPECT_EQ(GameLoads(), 1);
}

// ---------------------------------------------------------------- the lobby's buttons

TEST_F(MenusTest, TheLobbyHidesTheWaysToWindowsTheMenuLacksAndFindsItsRateButton) {
  ToMenu();
  LobbyWindowBehavior* lobby = LobbyWindowBehavior::Instance();
  ASSERT_NE(lobby, nullptr);
  Engine::GameObject& root = lobby->GetGameObject();
  lobby->settingsButton = ChildWith<Engine::UI::Button>(root, "Settings Button");
  lobby->upgradesButton = ChildWith<Engine::UI::Button>(root, "Upgrades Button");
  int settings = 0;
  // One callback per window the lobby can open; null means the menu has no such window, and the
  // button to it is hidden.
  lobby->Init(
      nullptr, [&] { ++settings; }, nullptr, nullptr, nullptr);
  lobby->Init(
      nullptr, [&] { ++settings; }, nullptr, nullptr, nullptr);  // a second Init replaces the first
  EXPECT_FALSE(Shown(lobby->upgradesButton.Get()));
  EXPECT_TRUE(Shown(lobby->settingsButton.Get()));
  lobby->settingsButton->Press();
  // Had the second Init added its listener to the first one's, a single press would count 2.
  EXPECT_EQ(settings, 1);

  struct Case {
    const char* objectName;
    const char* label;
    bool found;
  };
  // Either the object's name or its label can match, in upper or lower case. "Feedback" is found
  // with "Leave a Review" and not with "Thanks", so there the label alone decides.
  const Case cases[] = {{"RATE_US", "", true},
                        {"Feedback", "Leave a Review", true},
                        {"Feedback", "Thanks", false},
                        {"Store Rate Corner", "", true},
                        {"Settings Copy", "Moderate", true}};  // "rate" inside a word counts, as the rule says
  for (const Case& c : cases) {
    SCOPED_TRACE(c.objectName + std::string(" / ") + c.label);
    Engine::GameObject* candidate = Child(root, c.objectName);
    candidate->AddComponent<Engine::UI::Button>();
    ChildWith<Engine::UI::Text>(*candidate, "Label")->SetText(c.label);
    candidate->SetActive(false);  // hidden ones count too
    Engine::UI::Button* found = lobby->FindRateButton();
    // Compares with this very candidate, so finding some other button does not count as a match.
    EXPECT_EQ(found != nullptr && &found->GetGameObject() == candidate, c.found);
    // The step after it lets the destruction take effect, so that the next search cannot find this
    // candidate again.
    Engine::Destroy(candidate);
    Step();
  }
  EXPECT_EQ(lobby->FindRateButton(), nullptr) << "the lobby's own buttons are never the rate button";
}

}  // namespace
