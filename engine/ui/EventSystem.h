#pragma once
// Turns the frame's input into UI events: pointers (mouse and touch) raycast
// into the canvases and press, click, drag, enter and leave what they hit;
// the move vector, submit and cancel go to the one focused control. Focus
// follows the last used device: a pointer user sees no focus ring, and the
// moment a keyboard or gamepad is used there is always a focused control.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UISystem.h"

namespace Engine::UI {

class EventSystem final : public Behaviour {
  ENGINE_COMPONENT(EventSystem)

 public:
  static constexpr int EXECUTION_ORDER = -50;  // before the game's Update reads what was clicked

  Ref<Selectable> firstSelected;  // focused when a keyboard or gamepad user has nothing focused
  float repeatDelay = 0.5f;       // seconds a held direction waits before repeating
  float repeatRate = 0.1f;        // seconds between repeats
  float moveDeadZone = 0.5f;      // a direction counts above this
  float dragThreshold = 10.0f;    // pixels a press travels before it becomes a drag
  float stickScrollSpeed = 1200.0f;  // canvas units per second at full stick

  // The current world's enabled event system (the last one enabled wins;
  // when it is disabled the one before serves again). Each system registers
  // itself in its world's services while it is enabled.
  static EventSystem* Current();
  // Input for every event system of the current world without its own (not
  // owned; null: none). Kept in the world's services as the IUIInput, so it
  // ends with the world; clear it before the input object dies.
  static void SetDefaultInput(IUIInput* input);
  static void SetDefaultInput(World& world, IUIInput* input);
  void SetInput(IUIInput* input) { input_ = input; }
  IUIInput* Input() const;

  Selectable* Selected() const { return selected_.Get(); }
  void SetSelected(Selectable* selectable);
  // True when the focus ring should show: the last device is a keyboard or gamepad.
  bool FocusVisible() const { return device_ != InputDevice::Pointer; }
  InputDevice LastDevice() const { return device_; }

  // Cancel pressed (the focused control saw it first).
  Event<> onCancel;
  // The device changed: previous, current.
  Event<InputDevice, InputDevice> onDeviceChanged;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;

 private:
  // The world it serves while enabled: it leaves that table, even if its
  // object has since moved to a scene of no world.
  World* servesIn_ = nullptr;
  struct PointerState {
    int id = -1;
    bool present = false;
    bool pressed = false;
    Vec2 position;
    Vec2 pressPosition;
    bool dragging = false;
    Ref<GameObject> hovered;
    Ref<GameObject> press;   // handler object that took the press
    Ref<GameObject> click;   // handler object that will take the click
    Ref<GameObject> drag;    // handler object that takes the drag
  };
  void ProcessDevice(IUIInput& input);
  void ProcessPointers(IUIInput& input);
  void ProcessPointer(PointerState& state, const PointerInput& in);
  void ReleasePointer(PointerState& state, const PointerInput& in);
  void ProcessScroll(IUIInput& input);
  void ProcessNavigation(IUIInput& input);
  void EnsureFocus();
  GameObject* TopHit(Vec2 position);
  PointerEventData MakeData(const PointerState& state, const PointerInput& in) const;

  IUIInput* input_ = nullptr;
  InputDevice device_ = InputDevice::Pointer;
  Ref<Selectable> selected_;
  Ref<Selectable> lastSelected_;
  std::array<PointerState, 10> pointers_{};
  std::vector<RaycastHit> hits_;
  int moveDirection_ = -1;  // 0 up, 1 down, 2 left, 3 right; -1 none
  float moveTimer_ = 0.0f;
};

}  // namespace Engine::UI
