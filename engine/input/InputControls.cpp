#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/InputActions.h"

namespace Engine {
namespace {

struct PadButton {
  std::string_view name;
  int button;
};
constexpr PadButton PAD_BUTTONS[] = {
    {"a", SDL_CONTROLLER_BUTTON_A}, {"b", SDL_CONTROLLER_BUTTON_B}, {"x", SDL_CONTROLLER_BUTTON_X},
    {"y", SDL_CONTROLLER_BUTTON_Y}, {"back", SDL_CONTROLLER_BUTTON_BACK}, {"guide", SDL_CONTROLLER_BUTTON_GUIDE},
    {"start", SDL_CONTROLLER_BUTTON_START}, {"leftStickPress", SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {"rightStickPress", SDL_CONTROLLER_BUTTON_RIGHTSTICK}, {"leftShoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"rightShoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}, {"dpadUp", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"dpadDown", SDL_CONTROLLER_BUTTON_DPAD_DOWN}, {"dpadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"dpadRight", SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, {"misc", SDL_CONTROLLER_BUTTON_MISC1},
};

constexpr float STICK_DEAD_ZONE = 0.125f;  // radial, of full travel
constexpr float STICK_FULL = 0.925f;       // travel counted as full

// Radial dead zone, rescaled so that just outside it the value starts at 0.
Vec2 Stick(const GamepadState& pad, int xAxis, int yAxis) {
  Vec2 v{pad.axes[static_cast<size_t>(xAxis)], -pad.axes[static_cast<size_t>(yAxis)]};  // up positive
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  if (length < STICK_DEAD_ZONE) return {};
  const float scaled = std::min(1.0f, (length - STICK_DEAD_ZONE) / (STICK_FULL - STICK_DEAD_ZONE));
  return {v.x / length * scaled, v.y / length * scaled};
}

Vec2 PadControl(const GamepadState& pad, std::string_view control) {
  for (const PadButton& b : PAD_BUTTONS) {
    if (control == b.name) return {pad.buttons[static_cast<size_t>(b.button)] ? 1.0f : 0.0f, 0.0f};
  }
  if (control == "leftTrigger") return {pad.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT], 0.0f};
  if (control == "rightTrigger") return {pad.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT], 0.0f};
  if (control == "any") return {pad.AnyActuated() ? 1.0f : 0.0f, 0.0f};
  if (control == "dpad") {
    const auto& b = pad.buttons;
    Vec2 v{(b[SDL_CONTROLLER_BUTTON_DPAD_RIGHT] ? 1.0f : 0.0f) - (b[SDL_CONTROLLER_BUTTON_DPAD_LEFT] ? 1.0f : 0.0f),
           (b[SDL_CONTROLLER_BUTTON_DPAD_UP] ? 1.0f : 0.0f) - (b[SDL_CONTROLLER_BUTTON_DPAD_DOWN] ? 1.0f : 0.0f)};
    if (v.x != 0.0f && v.y != 0.0f) v = {v.x * 0.70710678f, v.y * 0.70710678f};
    return v;
  }
  const bool left = control.starts_with("leftStick");
  const bool right = control.starts_with("rightStick");
  if (!left && !right) return {};
  const Vec2 stick = left ? Stick(pad, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY)
                          : Stick(pad, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
  const std::string_view rest = control.substr(left ? 9 : 10);
  if (rest.empty()) return stick;
  if (rest == "/up") return {std::max(0.0f, stick.y), 0.0f};
  if (rest == "/down") return {std::max(0.0f, -stick.y), 0.0f};
  if (rest == "/left") return {std::max(0.0f, -stick.x), 0.0f};
  if (rest == "/right") return {std::max(0.0f, stick.x), 0.0f};
  return {};
}

bool IsKnownPadControl(std::string_view control) {
  for (const PadButton& b : PAD_BUTTONS) {
    if (control == b.name) return true;
  }
  for (std::string_view known : {"leftTrigger", "rightTrigger", "any", "dpad", "leftStick", "rightStick",
                                 "leftStick/up", "leftStick/down", "leftStick/left", "leftStick/right",
                                 "rightStick/up", "rightStick/down", "rightStick/left", "rightStick/right"}) {
    if (control == known) return true;
  }
  return false;
}

}  // namespace

bool IsKnownControlPath(std::string_view path) {
  if (path.starts_with("key/")) return SDL_GetScancodeFromName(std::string(path.substr(4)).c_str()) != SDL_SCANCODE_UNKNOWN;
  if (path.starts_with("pad/")) return IsKnownPadControl(path.substr(4));
  for (std::string_view known : {"mouse/position", "mouse/scroll", "mouse/left", "mouse/right", "mouse/middle",
                                 "touch/position", "touch/press"}) {
    if (path == known) return true;
  }
  return false;
}

Vec2 ReadControl(const InputDevices& devices, std::string_view path) {
  if (path.starts_with("key/")) {
    const SDL_Scancode code = SDL_GetScancodeFromName(std::string(path.substr(4)).c_str());
    const bool down = code > 0 && code < KeyboardState::KEY_COUNT && devices.keyboard.down[static_cast<size_t>(code)];
    return {down ? 1.0f : 0.0f, 0.0f};
  }
  if (path.starts_with("pad/")) {
    // Every connected gamepad drives the game; the strongest input wins.
    Vec2 best;
    for (const GamepadState& pad : devices.gamepads) {
      const Vec2 v = PadControl(pad, path.substr(4));
      if (v.x * v.x + v.y * v.y > best.x * best.x + best.y * best.y) best = v;
    }
    return best;
  }
  const MouseState& mouse = devices.mouse;
  if (path == "mouse/position") return mouse.position;
  if (path == "mouse/scroll") return mouse.scroll;
  if (path == "mouse/left") return {mouse.buttons[SDL_BUTTON_LEFT] ? 1.0f : 0.0f, 0.0f};
  if (path == "mouse/right") return {mouse.buttons[SDL_BUTTON_RIGHT] ? 1.0f : 0.0f, 0.0f};
  if (path == "mouse/middle") return {mouse.buttons[SDL_BUTTON_MIDDLE] ? 1.0f : 0.0f, 0.0f};
  if (path == "touch/position") return devices.touch.fingers.empty() ? devices.touch.lastPosition : devices.touch.fingers.front().position;
  if (path == "touch/press") return {devices.touch.fingers.empty() ? 0.0f : 1.0f, 0.0f};
  return {};
}

}  // namespace Engine
