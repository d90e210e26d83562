#include "game/services/input/JoystickBehavior.h"

#include <cmath>

namespace Brannoch::UI {

JoystickBehavior* JoystickBehavior::Instance = nullptr;

void JoystickBehavior::Awake() { Instance = this; }

void JoystickBehavior::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void JoystickBehavior::Enable() {
  isEnabled_ = true;
  Show();
}

void JoystickBehavior::Disable() {
  isEnabled_ = false;
  ResetJoystick();
  Hide();
}

void JoystickBehavior::ResetJoystick() {
  isBeingUsed_ = false;
  value_ = {};
}

void JoystickBehavior::OnPointerDown(Engine::Vec2 screenPosition) {
  if (!isEnabled_) return;
  origin_ = screenPosition;
  isBeingUsed_ = true;
  value_ = {};
  OnBeingUsed.Raise();
}

void JoystickBehavior::OnDrag(Engine::Vec2 screenPosition) {
  if (!isEnabled_ || !isBeingUsed_) return;
  const float reach = radius * handleRange;
  if (!(reach > 0.0f)) {
    value_ = {};
    return;
  }
  // Screen y grows downward; the game's up is positive.
  Engine::Vec2 v{(screenPosition.x - origin_.x) / reach, (origin_.y - screenPosition.y) / reach};
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  if (length > 1.0f) v = {v.x / length, v.y / length};
  value_ = length < deadZone ? Engine::Vec2{} : v;
}

void JoystickBehavior::OnPointerUp() { ResetJoystick(); }

}  // namespace Brannoch::UI
