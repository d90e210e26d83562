// The event system fed by the input system's devices: keys move and submit
// once per press, the mouse clicks where it is (its y runs down), a gamepad
// makes the focus ring show. The world is the game's own, so the event
// system reads the UI input the world builder offers it, fed with the same
// SDL events the window delivers.
#include <SDL.h>

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/DeviceUIInput.h"
#include "engine/ui/EventSystem.h"
#include "tests/fixtures/UIKit.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using namespace Engine::UI;

class UIDeviceInputTest : public Testing::WorldTest {
 protected:
  UIDeviceInputTest() : input(game->Input()) {
    Screen::Set({1280, 720});
    canvas = Testing::MakeCanvas(*world);
    events = world->CreateGameObject("EventSystem")->AddComponent<EventSystem>();
  }
  Button* MakeButton(const std::string& name, Engine::Vec2 at) {
    Image* image = Testing::MakeImage(*world, canvas, name, {{0, 0}, {0, 0}, {0, 0}, at, {100, 40}});
    return image->GetGameObject().AddComponent<Button>();
  }
  Engine::InputDevices& Devices() { return input.MutableDevices(); }
  // Window pixels, y down from the top.
  void Mouse(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = static_cast<Sint32>(x);
      e.motion.y = static_cast<Sint32>(y);
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<Sint32>(x);
      e.button.y = static_cast<Sint32>(y);
    }
    input.HandleEvent(e);
  }
  void Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    input.HandleEvent(e);
  }
  void Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 9;
    e.tfinger.x = x / 1280.0f;
    e.tfinger.y = y / 720.0f;
    input.HandleEvent(e);
  }

  Engine::InputSystem& input;
  Engine::GameObject* canvas = nullptr;
  EventSystem* events = nullptr;
};

TEST_F(UIDeviceInputTest, KeysMoveAndSubmitOncePerPress) {
  Button* top = MakeButton("Top", {100, 500});
  Button* bottom = MakeButton("Bottom", {100, 400});
  int presses = 0;
  bottom->onClick.Add([&] { ++presses; });
  events->firstSelected = top;
  Devices().lastUsed = Engine::InputDeviceKind::Keyboard;
  Step();
  EXPECT_EQ(events->Selected(), top);
  Devices().keyboard.down[SDL_SCANCODE_DOWN] = true;
  Step();
  Devices().keyboard.down[SDL_SCANCODE_DOWN] = false;
  Step();
  EXPECT_EQ(events->Selected(), bottom);
  Devices().keyboard.down[SDL_SCANCODE_RETURN] = true;
  Step(5);  // held for five frames: one press
  Devices().keyboard.down[SDL_SCANCODE_RETURN] = false;
  Step();
  EXPECT_EQ(presses, 1);
}

TEST_F(UIDeviceInputTest, MouseClicksWhereItIsAndGamepadShowsFocus) {
  Button* button = MakeButton("Button", {100, 100});  // 100..140 up from the bottom
  int presses = 0;
  button->onClick.Add([&] { ++presses; });
  Devices().lastUsed = Engine::InputDeviceKind::Mouse;
  Devices().mouse.position = {150, 720 - 120};  // y down from the top
  Devices().mouse.buttons[SDL_BUTTON_LEFT] = true;
  Step();
  Devices().mouse.buttons[SDL_BUTTON_LEFT] = false;
  Step();
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(events->FocusVisible());
  Devices().lastUsed = Engine::InputDeviceKind::Gamepad;
  Step();
  EXPECT_TRUE(events->FocusVisible());
  EXPECT_EQ(events->Selected(), button);
}

// What a window delivers for one click, spread over frames in different ways:
// each must click exactly once, the fast ones included.
TEST_F(UIDeviceInputTest, EveryWayAClickArrivesClicksOnce) {
  Button* button = MakeButton("Button", {100, 100});  // 100..200 x 100..140 up from the bottom
  int presses = 0;
  button->onClick.Add([&] { ++presses; });
  struct Case {
    const char* name;
    std::vector<std::vector<Uint32>> frames;  // the mouse events before each frame, at the button
  };
  const Case cases[] = {
      {"down and up frames apart", {{SDL_MOUSEMOTION}, {SDL_MOUSEBUTTONDOWN}, {}, {}, {SDL_MOUSEBUTTONUP}, {}}},
      {"down and up within one frame", {{SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}, {}, {}}},
      {"no motion first, down and up within one frame", {{SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}, {}}},
      {"up in the very next frame", {{SDL_MOUSEBUTTONDOWN}, {SDL_MOUSEBUTTONUP}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    presses = 0;
    Mouse(SDL_MOUSEMOTION, 600, 100);  // away from the button between cases
    Step();
    for (const auto& frame : c.frames) {
      for (const Uint32 type : frame) Mouse(type, 150, 720 - 120);
      Step();
    }
    EXPECT_EQ(presses, 1);
  }
  Mouse(SDL_MOUSEBUTTONDOWN, 150, 720 - 120);
  Mouse(SDL_MOUSEMOTION, 600, 100);
  Mouse(SDL_MOUSEBUTTONUP, 600, 100);
  Step(2);
  EXPECT_EQ(presses, 1) << "a press that leaves the button before its release is no click";
}

TEST_F(UIDeviceInputTest, ATapWithinOneFrameClicks) {
  Button* button = MakeButton("Button", {100, 100});
  int presses = 0;
  button->onClick.Add([&] { ++presses; });
  Finger(SDL_FINGERDOWN, 150, 720 - 120);
  Finger(SDL_FINGERUP, 150, 720 - 120);
  Step(3);
  EXPECT_EQ(presses, 1);
}

TEST_F(UIDeviceInputTest, EnterSubmitsTheFocusedButtonOncePerPressHoweverShort) {
  Button* play = MakeButton("Play", {100, 500});
  MakeButton("Other", {100, 400});
  int presses = 0;
  play->onClick.Add([&] { ++presses; });
  events->firstSelected = play;
  Key(SDL_SCANCODE_RETURN, true);  // the first key a player presses focuses and submits at once
  Key(SDL_SCANCODE_RETURN, false);
  Step();
  EXPECT_TRUE(events->FocusVisible());
  EXPECT_EQ(events->Selected(), play);
  EXPECT_EQ(presses, 1);
  Step(2);
  EXPECT_EQ(presses, 1) << "a tap is one press";
  Key(SDL_SCANCODE_RETURN, true);
  Key(SDL_SCANCODE_RETURN, false);
  Step();
  Key(SDL_SCANCODE_KP_ENTER, true);
  Key(SDL_SCANCODE_KP_ENTER, false);
  Step();
  EXPECT_EQ(presses, 3) << "taps in consecutive frames are each a press";
}

}  // namespace
