/*
 * Clicks and submits both flip the value through SetIsOn, which also enables or disables the mark,
 * while OnEnable brings the mark in line with the stored value.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

void Toggle::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("isOn", isOn);
  v("graphic", graphic);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

void Toggle::SetIsOn(bool value, bool notify) {
  ShowGraphic();  // also when unchanged: the mark may have been set after OnEnable
  if (isOn == value) return;
  isOn = value;
  ShowGraphic();
  // Value and mark are already up to date here, so a listener that sets the same value again stops
  // at the comparison above.
  if (notify) onValueChanged.Raise(isOn);
}

void Toggle::OnSubmit() {
  if (!IsInteractable()) return;
  Flash(SelectionState::Pressed, colors.fadeDuration);
  SetIsOn(!isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn);
}

}  // namespace Engine::UI
