// Gamepads without hardware: SDL's virtual joystick arrives, moves, rumbles
// and leaves through the same events a real one sends.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/InputActions.h"
#include "engine/input/InputSystem.h"
#include "tests/fixtures/VirtualGamepad.h"

namespace {

// Feeds an SDL virtual joystick into an InputSystem and checks connection, stick and button
// values, rumble and removal. SetUp starts SDL's events and gamepad support before attaching the
// pad, then pumps once so its arrival is handled. Each later change to the joystick needs another
// Pump before the input system can see it.
class VirtualGamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    ASSERT_TRUE(input.EnableGamepads());
    pad = std::make_unique<Testing::VirtualGamepad>();
    ASSERT_TRUE(pad->Attached()) << SDL_GetError();
    Pump();
  }
  void TearDown() override {
    // The pad goes first, so that events queued by its removal are drained while the event
    // subsystem is still up.
    pad.reset();
    Pump();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
  void Pump() {
    // Virtual axis and button values take effect on this update, which queues the events the loop
    // below hands on.
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) input.HandleEvent(e);
  }
  SDL_Joystick* Joystick() {
    const Engine::GamepadState& pad = input.Devices().gamepads.at(0);
    return SDL_JoystickFromInstanceID(pad.instanceId);
  }

  Engine::InputSystem input;
  std::unique_ptr<Testing::VirtualGamepad> pad;
};

TEST_F(VirtualGamepadTest, HotPlugStickButtonsAndRumble) {
  ASSERT_TRUE(input.IsGamepadConnected());
  SDL_Joystick* joystick = Joystick();
  ASSERT_NE(joystick, nullptr);

  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  Pump();
  EXPECT_EQ(input.LastUsedDevice(), Engine::InputDeviceKind::Gamepad);
  EXPECT_NEAR(Engine::ReadControl(input.Devices(), "pad/leftStick").x, 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(Engine::ReadControl(input.Devices(), "pad/a").x, 1.0f);
  EXPECT_FLOAT_EQ(Engine::ReadControl(input.Devices(), "pad/any").x, 1.0f);

  ASSERT_TRUE(input.RumbleGamepad(0.4f, 1.0f, 0.08f));
  EXPECT_EQ(pad->rumble.calls, 1);
  // 0.4 of the full 16-bit range: 0.4 * 65535 = 26214.
  EXPECT_EQ(pad->rumble.low, static_cast<Uint16>(26214));
  EXPECT_EQ(pad->rumble.high, 65535);
  input.StopAllRumble();
  EXPECT_EQ(pad->rumble.low, 0);
  EXPECT_EQ(pad->rumble.high, 0);

  SDL_JoystickDetachVirtual(pad->deviceIndex);
  // The index no longer names an attached device once the line above has run.
  pad->deviceIndex = -1;
  Pump();
  EXPECT_FALSE(input.IsGamepadConnected());
  EXPECT_FALSE(input.RumbleGamepad(1.0f, 1.0f, 0.1f));
}

}  // namespace
