#pragma once
// Presses of the UI actions the in-run windows listen to ("UI/Back",
// "UI/Settings"), read from the input service's action set. No input service
// or no such action reads as not pressed.
#include <string_view>

#include "engine/input/InputActions.h"
#include "game/core/GameController.h"
#include "game/services/input/IInputManager.h"

namespace Brannoch::UI {

inline bool WasActionPerformedThisFrame(std::string_view actionPath) {
  const Input::IInputManager* input = GameController::InputManager();
  const Engine::InputActionAsset* actions = input != nullptr ? input->InputAsset() : nullptr;
  const Engine::InputAction* action = actions != nullptr ? actions->FindAction(actionPath) : nullptr;
  return action != nullptr && action->WasPerformedThisFrame();
}

}  // namespace Brannoch::UI
