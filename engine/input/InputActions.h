#pragma once
// Actions the game reads instead of devices: "Movement" is a 2D value from
// WASD, the arrows, a stick or the d-pad; "Submit" is a button from Enter,
// Space or the gamepad's south button. Action sets are content ("kind":
// "InputActions"): maps of actions, each with bindings to control paths or
// 2D composites of four buttons.
//
// Control paths:
//   key/<SDL scancode name>     key/W, key/Up, key/Return, key/Space, key/Escape
//   pad/<button>                a b x y back guide start leftStickPress rightStickPress
//                               leftShoulder rightShoulder dpadUp dpadDown dpadLeft dpadRight
//                               leftTrigger rightTrigger
//   pad/leftStick, pad/rightStick, pad/dpad            2D
//   pad/leftStick/up (down, left, right), same for rightStick: a direction as a button
//   pad/any                     any gamepad control actuated
//   mouse/position, mouse/scroll (2D), mouse/left, mouse/right, mouse/middle
//   touch/position (2D), touch/press
// Players may override a binding's path (rebinding); overrides are saved as
// JSON and never change the content file.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/input/InputDevices.h"
#include "engine/math/Vector.h"

namespace Engine {

enum class InputActionType { Button, Value, PassThrough };
enum class InputValueType { Button, Vector2 };

// A control path resolved once, so that reading it every frame costs no
// string work.
struct InputControl {
  enum class Kind : uint8_t {
    None, Key, PadButton, PadTrigger, PadAny, PadDpad, PadStick, PadStickDirection,
    MousePosition, MouseScroll, MouseButton, TouchPosition, TouchPress,
  };
  Kind kind = Kind::None;
  int16_t index = 0;     // scancode, button, axis or stick (0 left, 1 right)
  int8_t direction = 0;  // stick direction: 0 up, 1 down, 2 left, 3 right
};
// Nothing for an unknown path.
std::optional<InputControl> ParseControl(std::string_view path);
// Buttons 0..1 in x, 2D controls in x and y (up positive).
Vec2 ReadControl(const InputDevices& devices, const InputControl& control);
// True when a button control went down since the last frame (even if it is up again).
bool PressedThisFrame(const InputDevices& devices, const InputControl& control);

struct InputBinding {
  std::string path;        // a control path, or empty for a composite
  std::string group;       // control scheme: "Keyboard" or "Gamepad"
  bool composite = false;  // a 2D vector of four buttons
  std::string up, down, left, right;
  // Player overrides; empty: the authored path.
  std::string overridePath, overrideUp, overrideDown, overrideLeft, overrideRight;

  const std::string& EffectivePath() const { return overridePath.empty() ? path : overridePath; }
  // The controls read every frame: the effective path, or the four parts.
  InputControl control, upControl, downControl, leftControl, rightControl;
  void Resolve();
};

class InputAction {
 public:
  std::string name;
  InputActionType type = InputActionType::Button;
  InputValueType valueType = InputValueType::Button;
  std::vector<InputBinding> bindings;

  Vec2 ReadVector2() const { return value_; }
  float ReadValue() const { return value_.x; }
  bool IsPressed() const { return pressed_; }
  bool WasPerformedThisFrame() const { return performedThisFrame_; }
  bool IsEnabled() const { return enabled_; }

  Event<InputAction&> performed;

 private:
  friend class InputActionAsset;
  friend class InputActionMap;
  void Evaluate(const InputDevices& devices);
  void Reset();
  Vec2 value_;
  bool pressed_ = false;
  bool performedThisFrame_ = false;
  bool enabled_ = false;
};

class InputActionMap {
 public:
  std::string name;
  std::vector<std::unique_ptr<InputAction>> actions;

  InputAction* FindAction(std::string_view actionName) const;
  void Enable();
  void Disable();
  bool IsEnabled() const { return enabled_; }

 private:
  friend class InputActionAsset;
  bool enabled_ = false;
};

class InputActionAsset {
 public:
  static constexpr std::string_view KIND = "InputActions";

  // Parses a description; problems go to `ctx` and the parts that parse are kept.
  static std::shared_ptr<InputActionAsset> FromJson(const Json& file, ReadContext& ctx);
  // Nothing (and `error` says why) unless the whole description is valid.
  static std::shared_ptr<InputActionAsset> FromJsonStrict(const Json& file, std::string* error);

  std::string name;
  std::vector<std::unique_ptr<InputActionMap>> maps;

  InputActionMap* FindMap(std::string_view mapName) const;
  // "Map/Action", or the first action of that name in any map.
  InputAction* FindAction(std::string_view path) const;
  void Enable();
  void Disable();
  void Evaluate(const InputDevices& devices);

  // Rebinding: binding `index` of an action (or one part of a composite:
  // "up", "down", "left", "right"). False for an unknown action, index,
  // part or an unreadable control path.
  bool SetBindingOverride(std::string_view actionPath, size_t index, std::string_view part, std::string_view path);
  void ClearBindingOverrides();
  Json SaveBindingOverrides() const;
  // Applies saved overrides; bad entries are skipped (counted in the result).
  int LoadBindingOverrides(const Json& saved);
};

// True when `path` names a control this input layer can read.
bool IsKnownControlPath(std::string_view path);
// The path of the first key pressed since the last frame ("key/W"), or ""
// when none was: what a rebinding screen waits for.
std::string KeyPressedThisFrame(const InputDevices& devices);
// Reads one control now by its path (tools and tests; the frame uses resolved controls).
Vec2 ReadControl(const InputDevices& devices, std::string_view path);

}  // namespace Engine
