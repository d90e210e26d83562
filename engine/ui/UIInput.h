#pragma once
// What the event system reads from the input layer each frame. The game
// feeds it from the input system's devices (DeviceUIInput); tests and
// scripted runs use ScriptedUIInput.
#include <vector>

#include "engine/math/Vector.h"

namespace Engine::UI {

// The device the player touched last: pointer users see no focus ring,
// keyboard and gamepad users always have one.
enum class InputDevice { Pointer = 0, Keyboard = 1, Gamepad = 2 };

struct PointerInput {
  int id = 0;           // mouse 0, touches by finger
  Vec2 position;        // screen pixels, origin bottom-left, y up
  bool pressed = false; // button or finger down
  bool isTouch = false;
};

class IUIInput {
 public:
  virtual ~IUIInput() = default;
  virtual Vec2 Navigate() const = 0;        // -1..1 per axis, held (the event system repeats it)
  virtual bool SubmitPressed() const = 0;   // went down this frame
  virtual bool CancelPressed() const = 0;   // went down this frame
  virtual Vec2 ScrollWheel() const = 0;     // notches this frame, +y away from the player
  virtual Vec2 ScrollStick() const = 0;     // -1..1, scrolls the list that holds the focus
  virtual const std::vector<PointerInput>& Pointers() const = 0;  // every pointer present
  virtual InputDevice LastDevice() const = 0;
  // Called by the event system once it has read the frame.
  virtual void FrameDone() {}
};

// Set by hand: tests, bots and headless runs.
class ScriptedUIInput final : public IUIInput {
 public:
  Vec2 navigate;
  bool submit = false;  // cleared by FrameDone, like a press
  bool cancel = false;
  Vec2 wheel;
  Vec2 stick;
  std::vector<PointerInput> pointers;
  InputDevice device = InputDevice::Pointer;

  Vec2 Navigate() const override { return navigate; }
  bool SubmitPressed() const override { return submit; }
  bool CancelPressed() const override { return cancel; }
  Vec2 ScrollWheel() const override { return wheel; }
  Vec2 ScrollStick() const override { return stick; }
  const std::vector<PointerInput>& Pointers() const override { return pointers; }
  InputDevice LastDevice() const override { return device; }
  void FrameDone() override {
    submit = false;
    cancel = false;
    wheel = {};
  }
  // The mouse at `position`, pressed or not; the device becomes the pointer.
  void Mouse(Vec2 position, bool pressed) {
    pointers.assign(1, PointerInput{0, position, pressed, false});
    device = InputDevice::Pointer;
  }
};

}  // namespace Engine::UI
