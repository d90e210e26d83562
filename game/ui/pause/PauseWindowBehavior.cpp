/*
 * Drives the pause window through Closed, Open and Closing while it holds the game's time. Open
 * takes the hold, shows the settings and fades in; Continue leads to Close, which fades out, and
 * FinishClosing then releases the hold and raises OnClosed. Exit leaves by another way: it
 * releases the hold and goes to the main menu without passing through Closing. The fades run on
 * unscaled time because the game's time is held meanwhile.
 */
#include "game/ui/pause/PauseWindowBehavior.h"

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameController.h"
#include "game/core/StageController.h"
#include "game/core/TimeScaleHolds.h"
#include "game/player/PlayerBehavior.h"
#include "game/save/StageSave.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/audio/IAudioManager.h"
#include "game/services/easing/EasingExtensions.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/input/IInputManager.h"
#include "game/services/vibration/IVibrationManager.h"
#include "game/ui/UIActions.h"

namespace Brannoch::UI {

namespace Ext = Easing::EasingExtensions;

void PauseWindowBehavior::Awake() {
  if (Engine::UI::Button* button = continueButton.Get()) continueHandle_ = button->onClick.Add([this] { Continue(); });
  if (Engine::UI::Button* button = exitButton.Get()) exitHandle_ = button->onClick.Add([this] { Exit(); });
  ShowSettings();
  // Subscribed after the toggles show the settings, so a volume of 0.5 set
  // in the menu's settings stays 0.5 until the player flips the toggle here.
  if (ToggleBehavior* toggle = soundToggle.Get()) {
    soundHandle_ = toggle->onChanged.Add([](bool on) {
      if (Audio::IAudioManager* audio = GameController::AudioManager()) audio->SetSoundVolume(on ? 1.0f : 0.0f);
    });
  }
  if (ToggleBehavior* toggle = musicToggle.Get()) {
    musicHandle_ = toggle->onChanged.Add([](bool on) {
      if (Audio::IAudioManager* audio = GameController::AudioManager()) audio->SetMusicVolume(on ? 1.0f : 0.0f);
    });
  }
  if (ToggleBehavior* toggle = vibrationToggle.Get()) {
    vibrationHandle_ = toggle->onChanged.Add([](bool on) {
      if (Vibration::IVibrationManager* vibration = GameController::VibrationManager()) {
        vibration->SetIsVibrationEnabled(on);
      }
    });
  }
}

void PauseWindowBehavior::OnDestroy() {
  Ext::StopIfExists(fade_);
  Ext::StopIfExists(selectNextFrame_);
  // This and the release below cover a window destroyed while open or fading out, when
  // FinishClosing no longer gets to run.
  StopListeningForInputChanges();
  TimeScaleHolds::Release(this);
  if (Engine::UI::Button* button = continueButton.Get()) button->onClick.Remove(continueHandle_);
  if (Engine::UI::Button* button = exitButton.Get()) button->onClick.Remove(exitHandle_);
  if (ToggleBehavior* toggle = soundToggle.Get()) toggle->onChanged.Remove(soundHandle_);
  if (ToggleBehavior* toggle = musicToggle.Get()) toggle->onChanged.Remove(musicHandle_);
  if (ToggleBehavior* toggle = vibrationToggle.Get()) toggle->onChanged.Remove(vibrationHandle_);
}

void PauseWindowBehavior::ShowSettings() {
  if (const Audio::IAudioManager* audio = GameController::AudioManager()) {
    // The toggle knows only on and off, so any volume but zero shows as on. A volume of 0.5 shows
    // as on; flipping the toggle off writes 0, and flipping it on again writes 1, not 0.5.
    if (ToggleBehavior* toggle = soundToggle.Get()) toggle->ShowValue(audio->SoundVolume() != 0.0f);
    if (ToggleBehavior* toggle = musicToggle.Get()) toggle->ShowValue(audio->MusicVolume() != 0.0f);
  }
  if (const Vibration::IVibrationManager* vibration = GameController::VibrationManager()) {
    if (ToggleBehavior* toggle = vibrationToggle.Get()) toggle->ShowValue(vibration->IsVibrationEnabled());
  }
}

void PauseWindowBehavior::Open() {
  // Only an open window is refused. From Closing the call goes on: the fade-out is stopped and the
  // state is Open again, so FinishClosing would return at its state test.
  if (state_ == State::Open) return;
  Ext::StopIfExists(fade_);  // a window opened again while it fades out comes back from where it is
  GetGameObject().SetActive(true);
  state_ = State::Open;
  TimeScaleHolds::Take(this);
  Engine::UI::CanvasGroup* group = canvasGroup.Get();
  // Continue and Exit take this lock, so it has to be freed on each opening or the buttons would
  // stay dead the second time.
  lock_.Unlock(group);
  ShowSettings();
  if (group != nullptr) {
    group->alpha = 0.0f;
    fade_ = Ext::DoAlpha(*group, 1.0f, FADE_DURATION).SetUnscaledTime(true);
  }
  for (const auto& list : pauseAbilitiesLists) {
    if (AbilitiesIndicatorsListBehavior* row = list.Get()) {
      row->Init();  // once: makes the slots
      row->Refresh();
      row->Show();
    }
  }
  // A window reopened while closing still has its old subscription, since only FinishClosing drops
  // it. Without this call the new handle would overwrite the old one, which could then not be
  // removed.
  StopListeningForInputChanges();
  if (Input::IInputManager* input = GameController::InputManager()) {
    const Engine::Ref<PauseWindowBehavior> self(this);
    inputChangedHandle_ = input->AddOnInputChanged([self](Input::InputType previous, Input::InputType) {
      if (PauseWindowBehavior* window = self.Get()) window->OnInputChanged(previous);
    });
  }
  SelectFirstControlNextFrame();
}

void PauseWindowBehavior::SelectFirstControlNextFrame() {
  Ext::StopIfExists(selectNextFrame_);
  // On the next frame: the press that opened the window ("Settings" shares
  // Escape with "Back") must not close it again in the same frame.
  selectNextFrame_ = Easing::EasingManager::DoNextFrame(*this, [this] {
    // The window may have begun to close since the call was scheduled, and then must neither take
    // the focus nor listen to Back.
    if (state_ != State::Open) return;
    if (Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current()) events->SetSelected(nullptr);
    if (ToggleBehavior* toggle = soundToggle.Get()) toggle->Select();
    // Set only here, so Update ignores the back action until this callback has run.
    listeningToBack_ = true;
  });
}

void PauseWindowBehavior::OnInputChanged(Input::InputType previous) {
  // Only a change away from the touch stick matters; going from keyboard to gamepad leaves the
  // focus where the player put it.
  if (state_ != State::Open || previous != Input::InputType::UIJoystick) return;
  // A keyboard or gamepad player starts from a focused control.
  SelectFirstControlNextFrame();
}

void PauseWindowBehavior::Update() {
  if (listeningToBack_ && state_ == State::Open && WasActionPerformedThisFrame(backAction)) Continue();
}

void PauseWindowBehavior::Continue() {
  // The lock lets one of Continue and Exit through: after a first press a second one finds it
  // taken and does nothing.
  if (state_ != State::Open || !lock_.TryTake(canvasGroup.Get())) return;
  PlayClick();
  Close();
}

void PauseWindowBehavior::Close() {
  if (state_ != State::Open) return;
  // Changed before OnStartedClosing is raised, so a handler that calls Close again returns at the
  // test above.
  state_ = State::Closing;
  // The result is ignored on purpose: after Continue the lock is already taken, and a Close called
  // directly takes it here to block the buttons during the fade.
  lock_.TryTake(canvasGroup.Get());
  listeningToBack_ = false;
  Ext::StopIfExists(selectNextFrame_);
  OnStartedClosing.Raise();
  Ext::StopIfExists(fade_);
  Engine::UI::CanvasGroup* group = canvasGroup.Get();
  if (group == nullptr) {
    // With no canvas group there is nothing to fade, so the window closes within this call.
    FinishClosing();
    return;
  }
  const Engine::Ref<PauseWindowBehavior> self(this);
  fade_ = Ext::DoAlpha(*group, 0.0f, FADE_DURATION).SetUnscaledTime(true).SetOnFinish([self] {
    if (PauseWindowBehavior* window = self.Get()) window->FinishClosing();
  });
}

void PauseWindowBehavior::FinishClosing() {
  if (state_ != State::Closing) return;
  state_ = State::Closed;
  GetGameObject().SetActive(false);
  // Released before OnClosed is raised, so a listener finds the state Closed and this window's
  // hold gone. PauseButtonBehavior::CanPause tests both.
  TimeScaleHolds::Release(this);
  StopListeningForInputChanges();
  OnClosed.Raise();
}

void PauseWindowBehavior::Exit() {
  if (state_ != State::Open || !lock_.TryTake(canvasGroup.Get())) return;
  PlayClick();
  listeningToBack_ = false;
  StopListeningForInputChanges();
  // The state stays Open and OnClosed is not raised on this path, so the hold has to be given back
  // here.
  TimeScaleHolds::Release(this);
  // Left on purpose: the lobby does not offer to continue this run.
  if (StageController* stage = StageController::Instance()) {
    stage->StageRecord().SetIsPlaying(false);
  } else if (Save::StageSave* record = GameController::StageSave()) {
    record->SetIsPlaying(false);
  }
  // Where the hero stood tells a scripted run (and a bug report) that the controls reached the game.
  std::string where = "no hero";
  if (const PlayerBehavior* player = PlayerBehavior::Player()) {
    const Engine::Vec2 at = player->GetTransform().Position().XY();
    char text[64];
    // Two decimals each: a hero at x 1.5 and y -2 is logged as "the hero at (1.50, -2.00)".
    std::snprintf(text, sizeof text, "the hero at (%.2f, %.2f)", static_cast<double>(at.x), static_cast<double>(at.y));
    where = text;
  }
  Engine::Log::Write(Engine::LogLevel::Info, "run.left", "leaving the run for the main menu, " + where);
  StageController::ReturnToMainMenu();
}

void PauseWindowBehavior::StopListeningForInputChanges() {
  // A null handle means nothing is subscribed, which makes repeated calls from Open,
  // FinishClosing, Exit and OnDestroy harmless. The handle is cleared below even if the input
  // manager is already gone.
  if (inputChangedHandle_.IsNull()) return;
  if (Input::IInputManager* input = GameController::InputManager()) input->RemoveOnInputChanged(inputChangedHandle_);
  inputChangedHandle_ = {};
}

void PauseWindowBehavior::PlayClick() {
  if (Audio::IAudioManager* audio = GameController::AudioManager()) {
    audio->PlaySound(Audio::AudioManager::BUTTON_CLICK_HASH);
  }
}

}  // namespace Brannoch::UI
