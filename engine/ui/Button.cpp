#include "engine/ui/Button.h"

namespace Engine::UI {

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Raise();
}

void Button::OnSubmit() {
  if (!IsInteractable()) return;
  // Keyboard and gamepad presses get the same pressed look a finger gets.
  Flash(SelectionState::Pressed, colors.fadeDuration);
  Press();
}

}  // namespace Engine::UI
