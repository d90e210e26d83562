#pragma once
// A control that does one thing when clicked, tapped or submitted.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

class Button final : public Selectable {
  ENGINE_COMPONENT(Button)

 public:
  Event<> onClick;

  // Raises onClick when the button can be used.
  void Press();
  void OnSubmit() override;
  uint32_t PointerEvents() const override { return Selectable::PointerEvents() | POINTER_CLICK; }
  void OnPointerClick(PointerEventData&) override { Press(); }
};

}  // namespace Engine::UI
