/*
 * Turns control path strings into small InputControl values, then reads those values against the
 * device state. ParseControl does the string work and returns nothing for an unknown path;
 * ReadControl answers the keyboard, mouse and touch kinds itself and asks PadControl about each
 * gamepad for the rest. KeyPressedThisFrame goes the other way, from a pressed key back to a path
 * that ParseControl can take. No state is kept here: results depend on the InputDevices passed in.
 */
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
// ParseControl compares the whole text after "pad/" with these names, case included, so renaming
// an entry makes bindings and saved overrides with the old name unreadable.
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
  // Maps travel from 0.125 to 0.925 onto 0 to 1: a stick at x 0.525, y 0 gives (0.525 - 0.125) /
  // 0.8 = 0.5. The min caps travel past 0.925, including corners where the length exceeds 1.
  const float scaled = std::min(1.0f, (length - STICK_DEAD_ZONE) / (STICK_FULL - STICK_DEAD_ZONE));
  // Dividing by length keeps the direction and applies the new magnitude. The dead zone return
  // above ensures that length is not zero here.
  return {v.x / length * scaled, v.y / length * scaled};
}

// Reads one gamepad. Buttons, triggers and stick directions put their value in x and leave y at 0,
// while the d-pad and whole sticks fill both.
Vec2 PadControl(const GamepadState& pad, const InputControl& c) {
  using K = InputControl::Kind;
  switch (c.kind) {
    case K::PadButton:
      return {pad.Held(static_cast<size_t>(c.index)) ? 1.0f : 0.0f, 0.0f};
    case K::PadTrigger: return {pad.axes[static_cast<size_t>(c.index)], 0.0f};
    case K::PadAny: return {pad.AnyActuated() ? 1.0f : 0.0f, 0.0f};
    case K::PadDpad: {
      auto b = [&pad](int button) { return pad.Held(static_cast<size_t>(button)) ? 1.0f : 0.0f; };
      // Opposite directions held together cancel out to 0.
      Vec2 v{b(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - b(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
             b(SDL_CONTROLLER_BUTTON_DPAD_UP) - b(SDL_CONTROLLER_BUTTON_DPAD_DOWN)};
      // Scales diagonals by 1/sqrt(2) so that they are no longer than a single direction: right
      // and up give (0.707, 0.707), of length 1, instead of (1, 1).
      if (v.x != 0.0f && v.y != 0.0f) v = {v.x * 0.70710678f, v.y * 0.70710678f};
      return v;
    }
    case K::PadStick:
    case K::PadStickDirection: {
      // A direction goes through the same radial dead zone as the whole stick, so both kinds agree
      // on when the stick is at rest.
      const Vec2 stick = c.index == 0 ? Stick(pad, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY)
                                      : Stick(pad, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
      if (c.kind == K::PadStick) return stick;
      // These numbers must match the order of dirs in ParseControl, which stores the position in
      // that array as the direction.
      switch (c.direction) {
        // Each direction keeps its own half of an axis: a stick y of -0.5 reads as 0 for up and
        // 0.5 for down.
        case 0: return {std::max(0.0f, stick.y), 0.0f};
        case 1: return {std::max(0.0f, -stick.y), 0.0f};
        case 2: return {std::max(0.0f, -stick.x), 0.0f};
        default: return {std::max(0.0f, stick.x), 0.0f};
      }
    }
    default: return {};
  }
}

}  // namespace

// Scans in scancode order, not in the order of pressing: if W and A go down in the same frame, the
// result is "key/A", because A has the lower scancode.
std::string KeyPressedThisFrame(const InputDevices& devices) {
  const KeyboardState& keys = devices.keyboard;
  for (size_t code = SDL_SCANCODE_UNKNOWN + 1; code < keys.pressedThisFrame.size(); ++code) {
    if (!keys.pressedThisFrame[code]) continue;
    const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
    // A scancode SDL has no name for could not be read back from the save.
    if (name != nullptr && name[0] != '\0') return std::string("key/") + name;
  }
  return {};
}

std::optional<InputControl> ParseControl(std::string_view path) {
  using K = InputControl::Kind;
  if (path.starts_with("key/")) {
    // The copy into a std::string supplies the terminating null that SDL needs and a string_view
    // does not promise.
    const SDL_Scancode code = SDL_GetScancodeFromName(std::string(path.substr(4)).c_str());
    // SDL answers an unrecognised name with SDL_SCANCODE_UNKNOWN. The upper bound keeps the index
    // inside the keyboard arrays, which PressedThisFrame relies on.
    if (code <= SDL_SCANCODE_UNKNOWN || code >= KeyboardState::KEY_COUNT) return std::nullopt;
    return InputControl{K::Key, static_cast<int16_t>(code), 0};
  }
  if (path.starts_with("pad/")) {
    const std::string_view control = path.substr(4);
    for (const PadButton& b : PAD_BUTTONS) {
      if (control == b.name) return InputControl{K::PadButton, static_cast<int16_t>(b.button), 0};
    }
    if (control == "leftTrigger") return InputControl{K::PadTrigger, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0};
    if (control == "rightTrigger") return InputControl{K::PadTrigger, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0};
    if (control == "any") return InputControl{K::PadAny, 0, 0};
    if (control == "dpad") return InputControl{K::PadDpad, 0, 0};
    for (int16_t stick = 0; stick < 2; ++stick) {
      const std::string_view name = stick == 0 ? "leftStick" : "rightStick";
      if (!control.starts_with(name)) continue;
      // What follows the stick name decides the kind: nothing means the whole stick, "/up" and its
      // siblings mean a direction, and other text ends in nullopt.
      const std::string_view rest = control.substr(name.size());
      if (rest.empty()) return InputControl{K::PadStick, stick, 0};
      const std::string_view dirs[] = {"/up", "/down", "/left", "/right"};
      for (int8_t d = 0; d < 4; ++d) {
        if (rest == dirs[d]) return InputControl{K::PadStickDirection, stick, d};
      }
    }
    return std::nullopt;
  }
  if (path == "mouse/position") return InputControl{K::MousePosition, 0, 0};
  if (path == "mouse/scroll") return InputControl{K::MouseScroll, 0, 0};
  if (path == "mouse/left") return InputControl{K::MouseButton, SDL_BUTTON_LEFT, 0};
  if (path == "mouse/right") return InputControl{K::MouseButton, SDL_BUTTON_RIGHT, 0};
  if (path == "mouse/middle") return InputControl{K::MouseButton, SDL_BUTTON_MIDDLE, 0};
  if (path == "touch/position") return InputControl{K::TouchPosition, 0, 0};
  if (path == "touch/press") return InputControl{K::TouchPress, 0, 0};
  return std::nullopt;
}

bool IsKnownControlPath(std::string_view path) { return ParseControl(path).has_value(); }

Vec2 ReadControl(const InputDevices& devices, const InputControl& c) {
  using K = InputControl::Kind;
  switch (c.kind) {
    case K::None: return {};
    case K::Key:
      return {devices.keyboard.Held(static_cast<size_t>(c.index)) ? 1.0f : 0.0f, 0.0f};
    case K::MousePosition: return devices.mouse.position;
    case K::MouseScroll: return devices.mouse.scroll;
    case K::MouseButton:
      return {devices.mouse.Held(static_cast<size_t>(c.index)) ? 1.0f : 0.0f, 0.0f};
    case K::TouchPosition:
      // With no finger down, the position stays where the last touch event was instead of jumping
      // to the origin. With several, the first in the list counts.
      return devices.touch.fingers.empty() ? devices.touch.lastPosition : devices.touch.fingers.front().position;
    case K::TouchPress: return {devices.touch.fingers.empty() ? 0.0f : 1.0f, 0.0f};
    default: break;
  }
  // Every connected gamepad drives the game; the strongest input wins.
  Vec2 best;
  for (const GamepadState& pad : devices.gamepads) {
    const Vec2 v = PadControl(pad, c);
    // Compares squared lengths, which order the same as lengths without a square root. The strict
    // comparison lets the earlier gamepad win a tie, and inputs are not summed, so two pads cannot
    // exceed the range of one.
    if (v.x * v.x + v.y * v.y > best.x * best.x + best.y * best.y) best = v;
  }
  return best;
}

// Reports the press itself, unlike ReadControl, which also reads 1 while a button stays held.
// Kinds without a recorded press flag, such as triggers and stick directions, return false. The
// index is used unchecked, so the control should come from ParseControl.
bool PressedThisFrame(const InputDevices& devices, const InputControl& c) {
  using K = InputControl::Kind;
  const auto index = static_cast<size_t>(c.index);
  switch (c.kind) {
    case K::Key:
      return devices.keyboard.pressedThisFrame[index];
    case K::MouseButton:
      return devices.mouse.pressedThisFrame[index];
    case K::TouchPress:
      return std::any_of(devices.touch.fingers.begin(), devices.touch.fingers.end(),
                         [](const TouchState::Finger& f) { return f.pressedThisFrame; });
    case K::PadButton:
      return std::any_of(devices.gamepads.begin(), devices.gamepads.end(),
                         [index](const GamepadState& pad) { return pad.pressedThisFrame[index]; });
    default:
      return false;
  }
}

Vec2 ReadControl(const InputDevices& devices, std::string_view path) {
  const auto control = ParseControl(path);
  return control ? ReadControl(devices, *control) : Vec2{};
}

}  // namespace Engine
