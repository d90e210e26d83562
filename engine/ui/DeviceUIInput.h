#pragma once
// UI input read from the input system's devices: arrows/WASD, the d-pad and
// the left stick move; Enter, Space and the south face button submit;
// Escape and the east face button cancel; the mouse and touches point; the
// wheel and the right stick scroll; the last used device decides whether the
// focus ring shows.
#include <vector>

#include "engine/ui/UIInput.h"

namespace Engine {
class InputSystem;
}

namespace Engine::UI {

class DeviceUIInput final : public IUIInput {
 public:
  explicit DeviceUIInput(const InputSystem& input) : input_(input) { pointers_.reserve(11); }

  Vec2 Navigate() const override;
  // Once per press, however short: a press released and pressed again
  // between two frames counts again.
  bool SubmitPressed() const override { return SubmitHeld() && (!submitWasHeld_ || SubmitPressedAnew()); }
  bool CancelPressed() const override { return CancelHeld() && (!cancelWasHeld_ || CancelPressedAnew()); }
  Vec2 ScrollWheel() const override;
  Vec2 ScrollStick() const override;
  const std::vector<PointerInput>& Pointers() const override;
  InputDevice LastDevice() const override;
  void FrameDone() override;

 private:
  bool SubmitHeld() const;
  bool CancelHeld() const;
  bool SubmitPressedAnew() const;
  bool CancelPressedAnew() const;
  const InputSystem& input_;
  bool submitWasHeld_ = false;
  bool cancelWasHeld_ = false;
  InputDevice device_ = InputDevice::Pointer;
  mutable std::vector<PointerInput> pointers_;
};

}  // namespace Engine::UI
