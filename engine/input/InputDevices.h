#pragma once
// The state of every input device as the frame sees it, filled from platform
// events: keys held, mouse, each connected gamepad (hot-plugged), touches.
// "Changed this frame" flags answer "did this device receive input?", the
// question automatic device switching asks.
//
// A press whose release arrives before the frame reads it (a quick tap or
// click, or a slow frame) still reads as down for that one frame: "held"
// below means down now or pressed since the last frame.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

struct _SDL_GameController;

namespace Engine {

enum class InputDeviceKind { None, Keyboard, Mouse, Gamepad, Touchscreen };

struct KeyboardState {
  static constexpr int KEY_COUNT = 512;  // SDL scancodes
  std::array<bool, KEY_COUNT> down{};
  std::array<bool, KEY_COUNT> pressedThisFrame{};
  bool changedThisFrame = false;
  int downCount = 0;
  bool AnyDown() const { return downCount > 0; }
  bool Held(size_t code) const { return code < down.size() && (down[code] || pressedThisFrame[code]); }
};

struct MouseState {
  Vec2 position;  // drawable pixels (as the screen counts them), y down
  std::array<bool, 6> buttons{};  // SDL button index 1..5
  std::array<bool, 6> pressedThisFrame{};
  Vec2 scroll;    // this frame
  bool changedThisFrame = false;
  bool seen = false;  // it has reported at least once: before that its position means nothing
  bool Held(size_t button) const { return button < buttons.size() && (buttons[button] || pressedThisFrame[button]); }
};

// Buttons and axes in SDL GameController order.
struct GamepadState {
  int32_t instanceId = -1;
  _SDL_GameController* controller = nullptr;  // null for gamepads injected by tests
  std::array<float, 6> axes{};     // sticks -1..1 (y down as SDL gives it), triggers 0..1
  std::array<bool, 21> buttons{};
  std::array<bool, 21> pressedThisFrame{};
  bool changedThisFrame = false;
  bool AnyActuated(float threshold = 0.5f) const;
  bool Held(size_t button) const { return button < buttons.size() && (buttons[button] || pressedThisFrame[button]); }
};

struct TouchState {
  struct Finger {
    int64_t id = 0;
    Vec2 position;  // drawable pixels, y down
    bool pressedThisFrame = false;
    bool lifted = false;  // up already, kept until the frame that saw it down ends
  };
  std::vector<Finger> fingers;  // every finger touching, or lifted this frame
  bool changedThisFrame = false;
  bool exists = false;  // a touchscreen has reported at least once
  Vec2 lastPosition;
};

struct InputDevices {
  KeyboardState keyboard;
  MouseState mouse;
  std::vector<GamepadState> gamepads;
  TouchState touch;
  InputDeviceKind lastUsed = InputDeviceKind::None;

  GamepadState* FindGamepad(int32_t instanceId);
  void ClearFrameFlags();
};

}  // namespace Engine
