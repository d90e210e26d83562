/*
 * Answers the UI's input queries from the input system's current device state. Submit and cancel
 * turn held keys into single presses by comparing with what FrameDone stored, so FrameDone must
 * come after the frame's last query; any earlier and a new press would look like an old one.
 * Touches and the mouse share one pointer list, with y flipped to grow upwards from the bottom of
 * the screen.
 */
#include "engine/ui/DeviceUIInput.h"

#include <SDL.h>

#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/ui/UIScreen.h"

namespace Engine::UI {

namespace {
constexpr float STICK_DEAD_ZONE = 0.25f;

// Each axis is cut on its own and not rescaled: 0.2 becomes 0, while 0.3 stays 0.3.
float Dead(float v) { return std::abs(v) < STICK_DEAD_ZONE ? 0.0f : v; }
// Held counts a press released before this frame, so a quick tap is never lost.
bool Key(const InputDevices& d, SDL_Scancode code) {
  return d.keyboard.Held(static_cast<size_t>(code));
}
bool AnyButton(const InputDevices& d, SDL_GameControllerButton button) {
  for (const GamepadState& g : d.gamepads) {
    if (g.Held(static_cast<size_t>(button))) return true;
  }
  return false;
}
Vec2 Stick(const InputDevices& d, SDL_GameControllerAxis x, SDL_GameControllerAxis y) {
  for (const GamepadState& g : d.gamepads) {
    // SDL's stick y grows downwards; the UI's grows up.
    const Vec2 v{Dead(g.axes[static_cast<size_t>(x)]), -Dead(g.axes[static_cast<size_t>(y)])};
    // The first pad off centre wins; sticks of several pads are not added up.
    if (v.x != 0.0f || v.y != 0.0f) return v;
  }
  return {};
}

constexpr SDL_Scancode SUBMIT_KEYS[] = {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_SPACE};
constexpr SDL_Scancode CANCEL_KEYS[] = {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_BACKSPACE};

template <size_t N>
bool AnyHeld(const InputDevices& d, const SDL_Scancode (&keys)[N], SDL_GameControllerButton button) {
  for (const SDL_Scancode key : keys) {
    if (Key(d, key)) return true;
  }
  return AnyButton(d, button);
}

// Tells a second press from a long hold: a key released and pressed again between two frames looks
// held in both, and only this flag shows the difference.
template <size_t N>
bool AnyPressedThisFrame(const InputDevices& d, const SDL_Scancode (&keys)[N], SDL_GameControllerButton button) {
  for (const SDL_Scancode key : keys) {
    if (d.keyboard.pressedThisFrame[static_cast<size_t>(key)]) return true;
  }
  for (const GamepadState& g : d.gamepads) {
    if (g.pressedThisFrame[static_cast<size_t>(button)]) return true;
  }
  return false;
}
}  // namespace

Vec2 DeviceUIInput::Navigate() const {
  const InputDevices& d = input_.Devices();
  const bool up = Key(d, SDL_SCANCODE_UP) || Key(d, SDL_SCANCODE_W) || AnyButton(d, SDL_CONTROLLER_BUTTON_DPAD_UP);
  const bool down = Key(d, SDL_SCANCODE_DOWN) || Key(d, SDL_SCANCODE_S) || AnyButton(d, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  const bool left = Key(d, SDL_SCANCODE_LEFT) || Key(d, SDL_SCANCODE_A) || AnyButton(d, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  const bool right =
      Key(d, SDL_SCANCODE_RIGHT) || Key(d, SDL_SCANCODE_D) || AnyButton(d, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  // Opposite keys cancel out: left and right together give x 0, and if y is 0 too the stick is
  // read instead. Up and right give (1, 1), which is not normalized.
  const Vec2 keys{static_cast<float>(static_cast<int>(right) - static_cast<int>(left)),
                  static_cast<float>(static_cast<int>(up) - static_cast<int>(down))};
  if (keys.x != 0.0f || keys.y != 0.0f) return keys;
  return Stick(d, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
}

bool DeviceUIInput::SubmitHeld() const {
  return AnyHeld(input_.Devices(), SUBMIT_KEYS, SDL_CONTROLLER_BUTTON_A);
}
bool DeviceUIInput::CancelHeld() const {
  return AnyHeld(input_.Devices(), CANCEL_KEYS, SDL_CONTROLLER_BUTTON_B);
}
bool DeviceUIInput::SubmitPressedAnew() const {
  return AnyPressedThisFrame(input_.Devices(), SUBMIT_KEYS, SDL_CONTROLLER_BUTTON_A);
}
bool DeviceUIInput::CancelPressedAnew() const {
  return AnyPressedThisFrame(input_.Devices(), CANCEL_KEYS, SDL_CONTROLLER_BUTTON_B);
}

Vec2 DeviceUIInput::ScrollWheel() const { return input_.Devices().mouse.scroll; }

Vec2 DeviceUIInput::ScrollStick() const {
  return Stick(input_.Devices(), SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
}

const std::vector<PointerInput>& DeviceUIInput::Pointers() const {
  const InputDevices& d = input_.Devices();
  const float height = Screen::Get().size.y;
  // One buffer serves all calls, so a list returned earlier changes with the next call.
  pointers_.clear();
  if (!d.touch.fingers.empty()) {
    for (const TouchState::Finger& f : d.touch.fingers) {
      if (pointers_.size() == pointers_.capacity()) break;  // more fingers than the event system tracks
      // Ids run from 1 to 1000000, which leaves 0 to the mouse and negative ids to the event
      // system's free slots. The unsigned cast keeps the remainder from going negative.
      const int id = 1 + static_cast<int>(static_cast<uint64_t>(f.id) % 1000000u);
      // On a screen 1080 high, a finger at y 100 from the top lands at 980.
      pointers_.push_back({id, {f.position.x, height - f.position.y}, true, true});
    }
  } else if (d.lastUsed != InputDeviceKind::Touchscreen && (d.mouse.seen || d.lastUsed == InputDeviceKind::Mouse)) {
    // A click that went down and up since the last frame presses now and releases next frame.
    pointers_.push_back({0, {d.mouse.position.x, height - d.mouse.position.y}, d.mouse.Held(SDL_BUTTON_LEFT), false});
  }
  return pointers_;
}

InputDevice DeviceUIInput::LastDevice() const {
  switch (input_.LastUsedDevice()) {
    case InputDeviceKind::Keyboard: return InputDevice::Keyboard;
    case InputDeviceKind::Gamepad: return InputDevice::Gamepad;
    case InputDeviceKind::Mouse:
    case InputDeviceKind::Touchscreen: return InputDevice::Pointer;
    case InputDeviceKind::None: break;
  }
  // Reached when no device has been used yet; device_ then still holds its initial Pointer.
  return device_;
}

void DeviceUIInput::FrameDone() {
  submitWasHeld_ = SubmitHeld();
  cancelWasHeld_ = CancelHeld();
}

}  // namespace Engine::UI
