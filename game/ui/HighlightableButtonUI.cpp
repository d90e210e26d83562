/*
 * Ties the shared selection arrows to the focus of one control. Its select and deselect events
 * lead to Highlight and StopHighlighting, and Update has the arrows placed again once the control
 * has moved. isHighlighted_ records that this component asked for the arrows, while the parent's
 * HighlightedButton tells who holds them now; both must agree before they are moved or given back.
 */
#include "game/ui/HighlightableButtonUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/GameController.h"
#include "game/services/input/HighlightsParentBehavior.h"
#include "game/services/input/IInputManager.h"

namespace Brannoch::UI {

namespace {

Input::HighlightsParentBehavior* Highlights() {
  const Input::IInputManager* input = GameController::InputManager();
  return input != nullptr ? input->Highlights() : nullptr;
}

}  // namespace

Engine::UI::Selectable* HighlightableButtonUI::Control() const {
  return button.Get();
}

void HighlightableButtonUI::Awake() {
  if (!button) button = GetGameObject().GetComponent<Engine::UI::Selectable>();
}

void HighlightableButtonUI::OnEnable() {
  Engine::UI::Selectable* control = Control();
  if (control == nullptr) return;
  // The handlers capture this, so both handles are kept for OnDisable to remove.
  selectHandle_ = control->onSelect.Add([this] { Highlight(); });
  deselectHandle_ = control->onDeselect.Add([this] { StopHighlighting(); });
  // Focused while this was off (a window shown with its first button chosen).
  if (control->IsSelected()) Highlight();
}

void HighlightableButtonUI::OnDisable() {
  // Called directly, because once the handlers are removed no deselect event can reach this
  // component to give the arrows back.
  StopHighlighting();
  if (Engine::UI::Selectable* control = Control()) {
    control->onSelect.Remove(selectHandle_);
    control->onDeselect.Remove(deselectHandle_);
  }
  selectHandle_ = {};
  deselectHandle_ = {};
}

void HighlightableButtonUI::OnDestroy() {
  StopHighlighting();
}

void HighlightableButtonUI::Highlight() {
  Engine::UI::Selectable* control = Control();
  Input::HighlightsParentBehavior* highlights = Highlights();
  // A switched-off control is not offered to the player, so it gets no arrows.
  if (control == nullptr || highlights == nullptr || !control->IsEnabled()) return;
  highlights->Highlight(control->GetGameObject());
  isHighlighted_ = true;
  savedPosition_ = control->GetTransform().Position();
}

void HighlightableButtonUI::StopHighlighting() {
  if (!isHighlighted_) return;
  // Cleared before the checks below, so a repeated call, as from OnDestroy after OnDisable, does
  // nothing.
  isHighlighted_ = false;
  Input::HighlightsParentBehavior* highlights = Highlights();
  const Engine::UI::Selectable* control = Control();
  // The arrows may already sit on the next button: only ours are given back.
  if (highlights == nullptr || control == nullptr) return;
  if (highlights->HighlightedButton() == &control->GetGameObject()) highlights->StopHighlighting(nullptr);
}

void HighlightableButtonUI::Update() {
  if (!isHighlighted_) return;
  const Engine::UI::Selectable* control = Control();
  Input::HighlightsParentBehavior* highlights = Highlights();
  if (control == nullptr || highlights == nullptr) return;
  const Engine::Vec3 position = control->GetTransform().Position();
  const Engine::Vec3 moved{position.x - savedPosition_.x, position.y - savedPosition_.y, position.z - savedPosition_.z};
  // Squared lengths spare a root: 1e-10 is a move of 0.00001 world units. A smaller move leaves
  // savedPosition_ as it was, so a slow drift adds up until it counts.
  if (moved.x * moved.x + moved.y * moved.y + moved.z * moved.z < MOVED_SQUARED_DISTANCE) return;
  savedPosition_ = position;
  if (highlights->HighlightedButton() == &control->GetGameObject()) highlights->RefreshHighlight();
}

}  // namespace Brannoch::UI
