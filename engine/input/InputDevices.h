#pragma once
// The state of every input device as the frame sees it, filled from platform
// events: keys held, mouse, each connected gamepad (hot-plugged), touches.
// "Changed this frame" flags answer "did this device receive input?", the
// question automatic device switching asks.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

struct _SDL_GameController;

namespace Engine {

enum class InputDeviceKind { None, Keyboard, Mouse, Gamepad, Touchscreen };

struct KeyboardState {
  static constexpr int KEY_COUNT = 512;  // SDL scancodes
  std::array<bool, KEY_COUNT> down{};
  bool changedThisFrame = false;
  int downCount = 0;
  bool AnyDown() const { return downCount > 0; }
};

struct MouseState {
  Vec2 position;  // pixels, y down
  std::array<bool, 6> buttons{};  // SDL button index 1..5
  Vec2 scroll;    // this frame
  bool changedThisFrame = false;
};

// Buttons and axes in SDL GameController order.
struct GamepadState {
  int32_t instanceId = -1;
  _SDL_GameController* controller = nullptr;  // null for gamepads injected by tests
  std::array<float, 6> axes{};     // sticks -1..1 (y down as SDL gives it), triggers 0..1
  std::array<bool, 21> buttons{};
  bool changedThisFrame = false;
  bool AnyActuated(float threshold = 0.5f) const;
};

struct TouchState {
  struct Finger {
    int64_t id = 0;
    Vec2 position;  // pixels, y down
  };
  std::vector<Finger> fingers;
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
