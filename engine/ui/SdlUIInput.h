#pragma once
// UI input straight from SDL events, until the input module's action maps
// feed the event system: arrows/WASD and the d-pad or left stick move, Enter,
// Space and the south face button submit, Escape and the east face button
// cancel, the mouse and touches point, the wheel and the right stick scroll.
// Subscribe it to the platform's event stream.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/UIInput.h"

union SDL_Event;

namespace Engine::UI {

class SdlUIInput final : public IUIInput {
 public:
  explicit SdlUIInput(Event<const SDL_Event&>& events);
  ~SdlUIInput() override;
  SdlUIInput(const SdlUIInput&) = delete;
  SdlUIInput& operator=(const SdlUIInput&) = delete;

  void Handle(const SDL_Event& event);

  Vec2 Navigate() const override;
  bool SubmitPressed() const override { return submit_; }
  bool CancelPressed() const override { return cancel_; }
  Vec2 ScrollWheel() const override { return wheel_; }
  Vec2 ScrollStick() const override { return rightStick_; }
  const std::vector<PointerInput>& Pointers() const override { return pointers_; }
  InputDevice LastDevice() const override { return device_; }
  void FrameDone() override;

 private:
  PointerInput* FindPointer(int id);
  void RemovePointer(int id);

  Event<const SDL_Event&>& events_;
  EventHandle handle_;
  // Held keys and buttons: up, down, left, right.
  bool keys_[4] = {};
  bool pad_[4] = {};
  Vec2 leftStick_;
  Vec2 rightStick_;
  bool submit_ = false;
  bool cancel_ = false;
  Vec2 wheel_;
  std::vector<PointerInput> pointers_;
  InputDevice device_ = InputDevice::Pointer;
};

}  // namespace Engine::UI
