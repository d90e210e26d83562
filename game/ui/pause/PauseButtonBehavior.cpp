/*
 * Turns a click or the settings action into an open pause window, with Press as the way in and
 * CanPause as its gate. Press switches listening off, here and on the game screen, and the
 * window's OnClosed event switches it back on through OnWindowClosed, so the two must stay paired.
 */
#include "game/ui/pause/PauseButtonBehavior.h"

#include "game/core/GameController.h"
#include "game/core/StageController.h"
#include "game/core/TimeScaleHolds.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/audio/IAudioManager.h"
#include "game/services/input/IInputManager.h"
#include "game/services/input/JoystickBehavior.h"
#include "game/ui/UIActions.h"
#include "game/ui/gamescreen/GameScreenBehavior.h"

namespace Brannoch::UI {

void PauseButtonBehavior::Awake() {
  if (Engine::UI::Button* button = pauseButton.Get()) clickHandle_ = button->onClick.Add([this] { Press(); });
  if (PauseWindowBehavior* window = pauseWindow.Get()) {
    closedHandle_ = window->OnClosed.Add([this] { OnWindowClosed(); });
  }
}

void PauseButtonBehavior::OnDestroy() {
  if (Engine::UI::Button* button = pauseButton.Get()) button->onClick.Remove(clickHandle_);
  if (PauseWindowBehavior* window = pauseWindow.Get()) window->OnClosed.Remove(closedHandle_);
}

void PauseButtonBehavior::Update() {
  if (GameScreenBehavior::Instance() != nullptr) return;  // it presses the button
  if (listening_ && WasActionPerformedThisFrame(settingsAction)) Press();
}

bool PauseButtonBehavior::CanPause() const {
  const PauseWindowBehavior* window = pauseWindow.Get();
  // No window counts as unable to pause, which is why Press may use pauseWindow without a test of
  // its own. A window still fading out is not Closed yet and refuses the press too.
  if (window == nullptr || window->GetState() != PauseWindowBehavior::State::Closed) return false;
  // Another window stopped the game (or the run is over and its result is shown).
  if (TimeScaleHolds::IsHeld()) return false;
  const StageController* stage = StageController::Instance();
  // Without a stage controller there is no outcome to ask about, and pausing is allowed.
  return stage == nullptr || stage->Outcome() == RunOutcome::Running;
}

bool PauseButtonBehavior::Press() {
  if (!CanPause()) return false;
  if (Audio::IAudioManager* audio = GameController::AudioManager()) {
    audio->PlaySound(Audio::AudioManager::BUTTON_CLICK_HASH);
  }
  if (JoystickBehavior* joystick = JoystickBehavior::Instance) joystick->Disable();
  listening_ = false;
  if (GameScreenBehavior* screen = GameScreenBehavior::Instance()) screen->ListenToSettingsInput(false);
  pauseWindow->Open();
  return true;
}

void PauseButtonBehavior::OnWindowClosed() {
  // A keyboard or gamepad player keeps the stick hidden.
  const Input::IInputManager* input = GameController::InputManager();
  if (input != nullptr && input->ActiveInput() == Input::InputType::UIJoystick) {
    if (JoystickBehavior* joystick = JoystickBehavior::Instance) joystick->Enable();
  }
  listening_ = true;
  GameScreenBehavior* screen = GameScreenBehavior::Instance();
  // With a level-up window still shown the action stays off here; the game screen turns it on
  // itself once its queue is empty.
  if (screen != nullptr && !screen->IsWindowShown()) screen->ListenToSettingsInput(true);
}

}  // namespace Brannoch::UI
