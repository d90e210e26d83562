#include "game/core/LeaveRunBehavior.h"

#include "engine/input/InputActions.h"
#include "engine/scene/World.h"
#include "game/core/StageController.h"
#include "game/services/input/InputManager.h"

namespace Brannoch {

void LeaveRunBehavior::OnEnable() {
  if (Engine::UI::Button* button = leaveButton.Get()) clickHandle_ = button->onClick.Add([this] { Leave(); });
}

void LeaveRunBehavior::OnDisable() {
  if (Engine::UI::Button* button = leaveButton.Get()) button->onClick.Remove(clickHandle_);
  clickHandle_ = {};
}

void LeaveRunBehavior::Update() {
  const auto* input = GetWorld()->Services().Get<Input::InputManager>();
  if (input == nullptr || input->InputAsset() == nullptr) return;
  const Engine::InputAction* back = input->InputAsset()->FindAction(backAction);
  if (back != nullptr && back->WasPerformedThisFrame()) Leave();
}

void LeaveRunBehavior::Leave() {
  if (left_) return;
  left_ = true;
  StageController::ReturnToMainMenu();
}

}  // namespace Brannoch
