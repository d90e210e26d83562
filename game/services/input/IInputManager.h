#pragma once
// What screens and the player read from the input service: which kind of
// input is active, the movement vector, the action set, and a notice on
// every switch.
#include "engine/core/Event.h"
#include "engine/input/InputActions.h"
#include "engine/math/Vector.h"
#include "game/services/input/InputType.h"

namespace Brannoch::UI {
class JoystickBehavior;
}

namespace Brannoch::Input {

class HighlightsParentBehavior;

class IInputManager {
 public:
  virtual ~IInputManager() = default;
  virtual InputType ActiveInput() const = 0;
  virtual Engine::InputActionAsset* InputAsset() const = 0;
  virtual Engine::Vec2 MovementValue() const = 0;
  virtual HighlightsParentBehavior* Highlights() const = 0;
  virtual Engine::EventHandle AddOnInputChanged(std::function<void(InputType, InputType)> handler) = 0;
  virtual void RemoveOnInputChanged(Engine::EventHandle handle) = 0;
  virtual void RegisterJoystick(UI::JoystickBehavior* joystick) = 0;
  virtual void RemoveJoystick() = 0;
};

}  // namespace Brannoch::Input
