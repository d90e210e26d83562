/*
 * Wires the skip button to the narrative controller and gives it the focus. The click handler
 * looks the controller up at press time, so no pointer is kept and a click without one does
 * nothing.
 */
#include "game/menus/NarrativeWindowBehavior.h"

#include "engine/ui/EventSystem.h"
#include "game/menus/MenuKit.h"
#include "game/menus/NarrativeSceneController.h"
#include "game/services/easing/EasingManager.h"

namespace Brannoch::UI {

void NarrativeWindowBehavior::Awake() {
  if (Engine::UI::Button* b = skipButton.Get()) {
    skipHandle_ = b->onClick.Add([] {
      if (NarrativeSceneController* narrative = NarrativeSceneController::Instance()) narrative->Skip();
    });
  }
}

void NarrativeWindowBehavior::OnDestroy() {
  if (Engine::UI::Button* b = skipButton.Get()) b->onClick.Remove(skipHandle_);
}

void NarrativeWindowBehavior::OnEnable() {
  // Clears the old selection at once, since the button takes the focus only a frame later.
  if (Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current()) events->SetSelected(nullptr);
  Easing::EasingManager::DoNextFrame(*this, [this] { FocusControl(skipButton.Get()); });
}

}  // namespace Brannoch::UI
