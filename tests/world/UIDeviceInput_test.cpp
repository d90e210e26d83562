// The event system fed by the input system's devices: keys move and submit
// once per press, the mouse clicks where it is (its y runs down), a gamepad
// makes the focus ring show.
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
  UIDeviceInputTest() : ui(input) {
    Screen::Set({1280, 720});
    canvas = Testing::MakeCanvas(*world);
    events = world->CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    events->SetInput(&ui);
  }
  Button* MakeButton(const std::string& name, Engine::Vec2 at) {
    Image* image = Testing::MakeImage(*world, canvas, name, {{0, 0}, {0, 0}, {0, 0}, at, {100, 40}});
    return image->GetGameObject().AddComponent<Button>();
  }
  Engine::InputDevices& Devices() { return input.MutableDevices(); }

  Engine::InputSystem input;
  DeviceUIInput ui;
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

}  // namespace
