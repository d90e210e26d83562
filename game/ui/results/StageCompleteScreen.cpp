/*
 * Drives the screen with two flags, a button lock and one stored callback. Show resets them, takes
 * the time-scale hold and starts the fade in. Hide fades back and undoes the showing once that
 * fade has ended, while Continue leaves for the main menu at once, with no fade and without
 * running the callback. Both take the lock, so the button stays dead until the next Show. The hold
 * and the input listener are given back on each way out, destruction included.
 */
#include "game/ui/results/StageCompleteScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameController.h"
#include "game/core/StageController.h"
#include "game/core/TimeScaleHolds.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/audio/IAudioManager.h"
#include "game/services/easing/EasingExtensions.h"
#include "game/services/input/IInputManager.h"

namespace Brannoch::UI {

namespace Ext = Easing::EasingExtensions;

void StageCompleteScreen::Awake() {
  if (Engine::UI::Button* b = button.Get()) clickHandle_ = b->onClick.Add([this] { Continue(); });
}

void StageCompleteScreen::OnDestroy() {
  Ext::StopIfExists(fade_);
  StopListeningForInputChanges();
  TimeScaleHolds::Release(this);
  // The click handler captures a bare this, so it has to be off the button before the screen is
  // gone.
  if (Engine::UI::Button* b = button.Get()) b->onClick.Remove(clickHandle_);
}

void StageCompleteScreen::Show(std::function<void()> onFinish) {
  Ext::StopIfExists(fade_);
  shown_ = true;
  hiding_ = false;
  onFinish_ = std::move(onFinish);
  TimeScaleHolds::Take(this);
  GetGameObject().SetActive(true);
  if (Engine::UI::Canvas* layer = canvas.Get()) layer->SetEnabled(true);
  Engine::UI::CanvasGroup* group = canvasGroup.Get();
  // The last Hide or Continue left the lock taken; without this the button would not answer in a
  // second showing.
  lock_.Unlock(group);
  if (group != nullptr) {
    group->alpha = 0.0f;
    const Engine::Ref<StageCompleteScreen> self(this);
    fade_ = Ext::DoAlpha(*group, 1.0f, FADE_DURATION).SetUnscaledTime(true).SetOnFinish([self] {
      if (StageCompleteScreen* screen = self.Get()) screen->RunFinished();
    });
  }
  if (Audio::IAudioManager* audio = GameController::AudioManager()) audio->PlaySound(STAGE_COMPLETE_HASH);
  Focus();
  StopListeningForInputChanges();
  if (Input::IInputManager* input = GameController::InputManager()) {
    const Engine::Ref<StageCompleteScreen> self(this);
    inputChangedHandle_ = input->AddOnInputChanged([self](Input::InputType previous, Input::InputType) {
      StageCompleteScreen* screen = self.Get();
      if (screen != nullptr && screen->shown_ && previous == Input::InputType::UIJoystick) screen->Focus();
    });
  }
  // With no canvas group there is no fade to wait for, so the callback runs here, after focus and
  // listener are in place.
  if (group == nullptr) RunFinished();
}

void StageCompleteScreen::Hide(std::function<void()> onFinish) {
  // A refused call drops its onFinish: it is neither stored nor run.
  if (!shown_ || hiding_) return;
  hiding_ = true;
  lock_.TryTake(canvasGroup.Get());
  // Show and Hide share this slot, so hiding during the fade in replaces the callback given to
  // Show, which then never runs.
  onFinish_ = std::move(onFinish);
  Ext::StopIfExists(fade_);
  const Engine::Ref<StageCompleteScreen> self(this);
  auto hidden = [self] {
    StageCompleteScreen* screen = self.Get();
    if (screen == nullptr) return;
    screen->shown_ = false;
    screen->hiding_ = false;
    screen->StopListeningForInputChanges();
    screen->GetGameObject().SetActive(false);
    TimeScaleHolds::Release(screen);
    // Runs last, so a callback that calls Show again finds the flags cleared and the old hold
    // already released.
    screen->RunFinished();
  };
  if (Engine::UI::CanvasGroup* group = canvasGroup.Get()) {
    fade_ = Ext::DoAlpha(*group, 0.0f, FADE_DURATION).SetUnscaledTime(true).SetOnFinish(hidden);
  } else {
    hidden();
  }
}

void StageCompleteScreen::Continue() {
  // The lock is tried last, so a press refused by the flags does not use it up.
  if (!shown_ || hiding_ || !lock_.TryTake(canvasGroup.Get())) return;
  if (Audio::IAudioManager* audio = GameController::AudioManager()) {
    audio->PlaySound(Audio::AudioManager::BUTTON_CLICK_HASH);
  }
  StopListeningForInputChanges();
  TimeScaleHolds::Release(this);
  StageController::ReturnToMainMenu();
}

void StageCompleteScreen::Focus() {
  Engine::UI::Button* b = button.Get();
  Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current();
  if (b != nullptr && events != nullptr) events->SetSelected(b);
}

void StageCompleteScreen::RunFinished() {
  // Emptied before the call, so the callback runs once and may store a new one through Show or
  // Hide.
  std::function<void()> finished = std::move(onFinish_);
  onFinish_ = {};
  if (finished) finished();
}

void StageCompleteScreen::StopListeningForInputChanges() {
  if (inputChangedHandle_.IsNull()) return;
  if (Input::IInputManager* input = GameController::InputManager()) input->RemoveOnInputChanged(inputChangedHandle_);
  inputChangedHandle_ = {};
}

}  // namespace Brannoch::UI
