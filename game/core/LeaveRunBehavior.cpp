#include "game/core/LeaveRunBehavior.h"

#include <cstdio>
#include <string>

#include "engine/input/InputActions.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/core/StageController.h"
#include "game/core/TimeScaleHolds.h"
#include "game/player/PlayerBehavior.h"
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
  // While a window stops the game (a level-up, a chest), Back belongs to it:
  // Escape must not drop the run with a choice open.
  if (TimeScaleHolds::IsHeld()) return;
  const auto* input = GetWorld()->Services().Get<Input::InputManager>();
  if (input == nullptr || input->InputAsset() == nullptr) return;
  const Engine::InputAction* back = input->InputAsset()->FindAction(backAction);
  if (back != nullptr && back->WasPerformedThisFrame()) Leave();
}

void LeaveRunBehavior::Leave() {
  if (left_) return;
  left_ = true;
  // Where the hero stood tells a scripted run (and a bug report) that the controls reached the game.
  std::string where = "no hero";
  if (const PlayerBehavior* player = PlayerBehavior::Player()) {
    const Engine::Vec2 at = player->GetTransform().Position().XY();
    char text[64];
    std::snprintf(text, sizeof text, "the hero at (%.2f, %.2f)", static_cast<double>(at.x), static_cast<double>(at.y));
    where = text;
  }
  Engine::Log::Write(Engine::LogLevel::Info, "run.left", "leaving the run for the main menu, " + where);
  StageController::ReturnToMainMenu();
}

}  // namespace Brannoch
