#pragma once
// An on/off control: a click or submit flips it, `graphic` (the check mark)
// shows while it is on, and onValueChanged tells the new value.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

class Toggle final : public Selectable {
  ENGINE_COMPONENT(Toggle)

 public:
  bool isOn = false;
  Ref<Graphic> graphic;  // shown while on; may be none
  Event<bool> onValueChanged;

  bool IsOn() const { return isOn; }
  // Raises onValueChanged when the value changes and `notify` is set.
  void SetIsOn(bool value, bool notify = true);
  void OnSubmit() override;
  uint32_t PointerEvents() const override { return Selectable::PointerEvents() | POINTER_CLICK; }
  void OnPointerClick(PointerEventData&) override;
  void OnEnable() override;
  void Fields(FieldVisitor& v) override;

 private:
  void ShowGraphic();
};

}  // namespace Engine::UI
