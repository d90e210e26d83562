// The pause window from the shipped template and the game screen's pause
// button: the game stands still from opening until the closing fade ends,
// the toggles show the settings without rewriting them and set exactly on
// or off, presses act once, and the button opens nothing over another
// window that stopped the game.
#include <SDL.h>

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/services/input/InputManager.h"
#include "game/ui/ToggleBehavior.h"
#include "game/ui/pause/PauseButtonBehavior.h"
#include "game/ui/pause/PauseWindowBehavior.h"
#include "tests/fixtures/InRunWindowsKit.h"

namespace {

using Brannoch::TimeScaleHolds;
using Brannoch::UI::PauseButtonBehavior;
using Brannoch::UI::PauseWindowBehavior;
using Brannoch::UI::ToggleBehavior;
using State = PauseWindowBehavior::State;

class PauseWindowTest : public Testing::InRunWindowsTest {
 protected:
  // This name hides the base class's template of the same name, so the call inside has to be
  // qualified.
  PauseWindowBehavior* Place() {
    return InRunWindowsTest::Place<PauseWindowBehavior>("templates/ui/pause_window.json");
  }
  // The object is kept inactive while it is wired, so that the button component does not wake up
  // before its button and its window are set.
  PauseButtonBehavior* MakeButton(PauseWindowBehavior& window) {
    Engine::GameObject* object = Make("Pause Button");
    object->SetActive(false);
    auto* button = object->AddComponent<PauseButtonBehavior>();
    button->pauseButton = object->AddComponent<Engine::UI::Button>();
    button->pauseWindow = &window;
    object->SetActive(true);
    return button;
  }
};

TEST_F(PauseWindowTest, TheGameStandsStillFromOpeningUntilTheClosingFadeEnds) {
  PauseWindowBehavior* window = Place();
  ASSERT_NE(window, nullptr);
  int startedClosing = 0, closed = 0;
  window->OnStartedClosing.Add([&] { ++startedClosing; });
  window->OnClosed.Add([&] { ++closed; });

  window->Open();
  EXPECT_EQ(window->GetState(), State::Open);
  EXPECT_TRUE(window->GetGameObject().ActiveSelf());
  EXPECT_EQ(TimeScale(), 0.0f);
  Settle();
  EXPECT_EQ(Focused(), window->soundToggle->toggleButton.Get()) << "the first control has the focus";

  window->Continue();
  EXPECT_EQ(window->GetState(), State::Closing);
  EXPECT_EQ(startedClosing, 1) << "raised at once, before the fade";
  // Five steps are few enough to land inside the fade, where the window is closing but must still
  // hold the game.
  Step(5);
  EXPECT_EQ(TimeScale(), 0.0f) << "still stopped while it fades";
  window->Close();  // extra closes do nothing
  window->Continue();
  Settle();
  EXPECT_EQ(window->GetState(), State::Closed);
  EXPECT_FALSE(window->GetGameObject().ActiveSelf());
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_EQ(startedClosing, 1);
  EXPECT_EQ(closed, 1);
  // The second Continue and the Close came while the window was closing, so they add neither a
  // click nor another event.
  EXPECT_EQ(audio.Clicks(), 1) << "one Continue answered";

  // Opened again: usable again, and a second window's hold outlives this one.
  TimeScaleHolds::Take(&closed);
  // The hold taken just above is known by an address only; the counter's address serves as an
  // owner different from the window.
  window->Open();
  Settle();
  window->continueButton->Press();
  // Pressed twice in a row without a step between: the first press starts the close and the second
  // finds it closing.
  window->continueButton->Press();
  Settle();
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(audio.Clicks(), 2);
  // Time runs again only when no holder is left, so closing this window alone is not enough.
  EXPECT_EQ(TimeScale(), 0.0f) << "the other window still stops the game";
  TimeScaleHolds::Release(&closed);
  EXPECT_EQ(TimeScale(), 1.0f);
}

// A setting may be a fraction, but a toggle knows two states: anything above zero shows as on.
// Showing 0.5 must leave it at 0.5; only a press writes, and then exactly 0 or 1.
TEST_F(PauseWindowTest, TheTogglesShowTheSettingsAndSetThemExactlyOnOrOff) {
  audio.sound = 0.5f;  // set finer in the menu's settings
  audio.music = 0.0f;
  vibration.enabled = false;
  PauseWindowBehavior* window = Place();
  ASSERT_NE(window, nullptr);
  window->Open();
  Settle();
  EXPECT_TRUE(window->soundToggle->IsOn());
  EXPECT_FALSE(window->musicToggle->IsOn());
  EXPECT_FALSE(window->vibrationToggle->IsOn());
  EXPECT_EQ(audio.sound, 0.5f) << "showing a setting never rewrites it";
  EXPECT_EQ(window->musicToggle->toggleImage->sprite, window->musicToggle->offSprite);

  struct Case {
    const char* what;
    ToggleBehavior* toggle;
    std::function<float()> value;
    float afterFirst, afterSecond;
  };
  // Sound starts at 0.5 and shows as on, so the first press gives 0 and the second gives 1, not
  // the old 0.5. Music and vibration start off and go the other way.
  const Case cases[] = {
      {"sound", window->soundToggle.Get(), [&] { return audio.sound; }, 0.0f, 1.0f},
      {"music", window->musicToggle.Get(), [&] { return audio.music; }, 1.0f, 0.0f},
      {"vibration", window->vibrationToggle.Get(), [&] { return vibration.enabled ? 1.0f : 0.0f; }, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int clicks = audio.Clicks();
    c.toggle->toggleButton->Press();
    EXPECT_EQ(c.value(), c.afterFirst);
    EXPECT_EQ(c.toggle->toggleImage->sprite, c.afterFirst != 0.0f ? c.toggle->onSprite : c.toggle->offSprite);
    c.toggle->toggleButton->Press();
    EXPECT_EQ(c.value(), c.afterSecond);
    EXPECT_EQ(audio.Clicks(), clicks + 2) << "each flip clicks";
  }
}

// After the first press the window has already left, so the direct Exit and Continue must do
// nothing: one log entry, one click. No step is run before the time scale is read, so the hold has
// to be released at once.
TEST_F(PauseWindowTest, ExitLeavesOnceWithTheGameRunning) {
  PauseWindowBehavior* window = Place();
  ASSERT_NE(window, nullptr);
  window->Open();
  Settle();
  window->exitButton->Press();
  window->Exit();
  window->Continue();
  EXPECT_EQ(logs.Count("run.left"), 1);
  EXPECT_EQ(audio.Clicks(), 1);
  EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(PauseWindowTest, ThePauseButtonOpensTheWindowOnlyWhenNothingElseStoppedTheGame) {
  PauseWindowBehavior* window = Place();
  ASSERT_NE(window, nullptr);
  PauseButtonBehavior* button = MakeButton(*window);
  Step();

  // Only the address is used, as the key of the hold.
  int levelUpWindow = 0;  // stands in for a level-up window's hold
  TimeScaleHolds::Take(&levelUpWindow);
  EXPECT_FALSE(button->Press()) << "never over a window that stopped the game";
  EXPECT_EQ(window->GetState(), State::Closed);
  TimeScaleHolds::Release(&levelUpWindow);

  EXPECT_TRUE(button->Press());
  EXPECT_EQ(window->GetState(), State::Open);
  // While the window is open the button gives up the settings key, so that one press of it is not
  // answered by both.
  EXPECT_FALSE(button->IsListeningToSettings());
  EXPECT_FALSE(button->Press()) << "a second press while it is open";
  window->Continue();
  // Three steps keep the window inside its fade, when its state is neither open nor closed.
  Step(3);
  EXPECT_FALSE(button->Press()) << "nor while it fades out";
  Settle();
  EXPECT_TRUE(button->IsListeningToSettings()) << "listening again once the window has closed";
  EXPECT_TRUE(button->Press());
  // The refused presses make no sound; only the two that opened the window and the Continue are
  // counted.
  EXPECT_EQ(audio.Clicks(), 3) << "two openings and one Continue";
}

// Escape is both "Settings" and "Back": the press that opens the window must
// not close it again, and the next press closes it.
TEST_F(PauseWindowTest, EscapeOpensTheWindowAndTheNextEscapeClosesIt) {
  Make("Input")->AddComponent<Brannoch::Input::InputManager>();
  PauseWindowBehavior* window = Place();
  ASSERT_NE(window, nullptr);
  MakeButton(*window);
  Step();
  Engine::InputSystem* keys = world->Services().Get<Engine::InputSystem>();
  ASSERT_NE(keys, nullptr);
  // Feeds a key event straight into the input system, as if it had come from the keyboard.
  auto escape = [&](bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    keys->HandleEvent(event);
  };
  escape(true);
  // A step must run between key down and key up, so that a frame sees the key held; both in one
  // frame could pass unnoticed.
  Step();
  escape(false);
  // The full opening is waited out, so a close triggered late by the same press would show in the
  // state below.
  Settle();
  EXPECT_EQ(window->GetState(), State::Open) << "the opening press did not also close it";
  escape(true);
  Step();
  escape(false);
  EXPECT_EQ(window->GetState(), State::Closing);
  Settle();
  EXPECT_EQ(window->GetState(), State::Closed);
  EXPECT_EQ(TimeScale(), 1.0f);
  // This third press proves that the button took up the key again after the window closed.
  escape(true);
  Step();
  escape(false);
  EXPECT_EQ(window->GetState(), State::Open) << "listened to again once closed";
}

class ToggleBehaviorTest : public Testing::WorldTest {};

TEST_F(ToggleBehaviorTest, SetToggleTellsEveryValueAndAClickFlipsIt) {
  Engine::GameObject* object = Make("Toggle");
  // Inactive until image, button and sprites are set, so the toggle wakes up complete.
  object->SetActive(false);
  auto* toggle = object->AddComponent<ToggleBehavior>();
  toggle->toggleImage = object->AddComponent<Engine::UI::Image>();
  toggle->toggleButton = object->AddComponent<Engine::UI::Button>();
  toggle->onSprite = "on";
  toggle->offSprite = "off";
  object->SetActive(true);
  std::vector<bool> told;
  toggle->onChanged.Add([&](bool on) { told.push_back(on); });
  toggle->SetToggle(true);
  toggle->SetToggle(true);  // told again: code that sets it is answered too
  toggle->toggleButton->Press();
  toggle->ShowValue(true);  // shown, not told
  // Two sets of the same value are told twice, the press flips on to off, and ShowValue adds no
  // fourth entry although it turns the toggle and its picture back on.
  EXPECT_EQ(told, (std::vector<bool>{true, true, false}));
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_EQ(toggle->toggleImage->sprite, "on");
}

}  // namespace
