/*
 * Connects the settings controls to the audio, vibration and input services. ShowSettings copies
 * the services' values into the controls; a player's change to a volume goes the other way,
 * through SetSound or SetMusic, which write the service and then bring the toggle and slider of
 * the pair in line. Awake wires the buttons, Start wires the value controls a frame later, and
 * OnDestroy removes the handlers of both. The back button and the Back action both end in Back.
 */
#include "game/menus/SettingsWindowBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/GameController.h"
#include "game/services/audio/IAudioManager.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/input/IInputManager.h"
#include "game/services/input/InputManager.h"
#include "game/services/vibration/IVibrationManager.h"

namespace Brannoch::UI {

void SettingsWindowBehavior::Init(std::function<void()> onBackButtonClicked) {
  onBack_ = std::move(onBackButtonClicked);
  // Init also switches the exit button on; without that call it stays as the scene has it.
  if (Engine::UI::Button* exit = exitButton.Get()) exit->GetGameObject().SetActive(true);
}

void SettingsWindowBehavior::Awake() {
  if (Engine::UI::Button* b = backButton.Get()) backHandle_ = b->onClick.Add([this] { Back(); });
  if (Engine::UI::Button* b = exitButton.Get()) exitHandle_ = b->onClick.Add([this] { Quit(); });
  if (Engine::UI::Button* b = resetKeysButton.Get()) {
    resetHandle_ = b->onClick.Add([this] {
      PlayButtonClick();
      if (auto* input = GetWorld()->Services().Get<Input::InputManager>()) input->ResetBindings();
      // Redrawn after the reset, or the buttons would go on showing the old keys.
      for (const auto& key : keyButtons) {
        if (KeyRebindButtonBehavior* k = key.Get()) k->Redraw();
      }
    });
  }
}

void SettingsWindowBehavior::Start() {
  // One frame later, when every service has read its settings.
  Easing::EasingManager::DoNextFrame(*this, [this] {
    ShowSettings();
    // Wiring twice would run each change twice and overwrite the handles that OnDestroy needs to
    // remove the first set.
    if (subscribed_) return;
    subscribed_ = true;
    if (Engine::UI::Toggle* t = soundToggle.Get()) {
      soundToggleHandle_ = t->onValueChanged.Add([this](bool on) {
        // The earlier volume is not remembered: sound at 0.3, switched off and on again, comes
        // back at 1.
        SetSound(on ? 1.0f : 0.0f);
        PlayButtonClick();  // heard at the volume just set
      });
    }
    if (Engine::UI::Toggle* t = musicToggle.Get()) {
      musicToggleHandle_ = t->onValueChanged.Add([this](bool on) {
        PlayButtonClick();
        SetMusic(on ? 1.0f : 0.0f);
      });
    }
    if (Engine::UI::Slider* s = soundSlider.Get()) {
      soundSliderHandle_ = s->onValueChanged.Add([this](float v) { SetSound(v); });
    }
    if (Engine::UI::Slider* s = musicSlider.Get()) {
      musicSliderHandle_ = s->onValueChanged.Add([this](float v) { SetMusic(v); });
    }
    if (Engine::UI::Toggle* t = vibrationToggle.Get()) {
      vibrationHandle_ = t->onValueChanged.Add([](bool on) {
        PlayButtonClick();
        if (Vibration::IVibrationManager* vibration = GameController::VibrationManager()) {
          vibration->SetIsVibrationEnabled(on);
          if (on) vibration->LightVibration();  // a taste of what was switched on
        }
      });
    }
  });
}

void SettingsWindowBehavior::OnDestroy() {
  if (Engine::UI::Toggle* t = soundToggle.Get()) t->onValueChanged.Remove(soundToggleHandle_);
  if (Engine::UI::Toggle* t = musicToggle.Get()) t->onValueChanged.Remove(musicToggleHandle_);
  if (Engine::UI::Toggle* t = vibrationToggle.Get()) t->onValueChanged.Remove(vibrationHandle_);
  if (Engine::UI::Slider* s = soundSlider.Get()) s->onValueChanged.Remove(soundSliderHandle_);
  if (Engine::UI::Slider* s = musicSlider.Get()) s->onValueChanged.Remove(musicSliderHandle_);
  if (Engine::UI::Button* b = backButton.Get()) b->onClick.Remove(backHandle_);
  if (Engine::UI::Button* b = exitButton.Get()) b->onClick.Remove(exitHandle_);
  if (Engine::UI::Button* b = resetKeysButton.Get()) b->onClick.Remove(resetHandle_);
  if (Input::IInputManager* input = GameController::InputManager()) input->RemoveOnInputChanged(inputChangedHandle_);
}

// A missing service leaves its controls as they were.
void SettingsWindowBehavior::ShowSettings() {
  if (Audio::IAudioManager* audio = GameController::AudioManager()) {
    const float sound = audio->SoundVolume(), music = audio->MusicVolume();
    if (Engine::UI::Toggle* t = soundToggle.Get()) t->SetIsOn(sound != 0.0f, false);
    if (Engine::UI::Toggle* t = musicToggle.Get()) t->SetIsOn(music != 0.0f, false);
    if (Engine::UI::Slider* s = soundSlider.Get()) s->SetValue(sound, false);
    if (Engine::UI::Slider* s = musicSlider.Get()) s->SetValue(music, false);
  }
  if (Vibration::IVibrationManager* vibration = GameController::VibrationManager()) {
    if (Engine::UI::Toggle* t = vibrationToggle.Get()) t->SetIsOn(vibration->IsVibrationEnabled(), false);
  }
}

// Whichever control was moved, both end up agreeing: dragging the slider to 0.4 turns the toggle
// on, and switching the toggle off sends 0 here and pulls the slider to 0.
void SettingsWindowBehavior::SetSound(float volume) {
  if (Audio::IAudioManager* audio = GameController::AudioManager()) audio->SetSoundVolume(volume);
  // The other control of the pair follows without writing again.
  if (Engine::UI::Toggle* t = soundToggle.Get()) t->SetIsOn(volume != 0.0f, false);
  if (Engine::UI::Slider* s = soundSlider.Get()) s->SetValue(volume, false);
}

void SettingsWindowBehavior::SetMusic(float volume) {
  if (Audio::IAudioManager* audio = GameController::AudioManager()) audio->SetMusicVolume(volume);
  if (Engine::UI::Toggle* t = musicToggle.Get()) t->SetIsOn(volume != 0.0f, false);
  if (Engine::UI::Slider* s = musicSlider.Get()) s->SetValue(volume, false);
}

void SettingsWindowBehavior::Open() {
  GetGameObject().SetActive(true);
  // OnEnable marks the gate too; this call also covers Open on a window that is already active.
  gate_.Opened();
}

void SettingsWindowBehavior::Close() {
  GetGameObject().SetActive(false);
}

void SettingsWindowBehavior::OnEnable() {
  // Covers activation that does not go through Open, so the key press that showed the window is
  // not taken as Back.
  gate_.Opened();
  ShowSettings();
  Easing::EasingManager::DoNextFrame(*this, [this] { FocusControl(musicToggle.Get()); });
  Input::IInputManager* input = GameController::InputManager();
  // The handle stays set while the window is closed, so reopening adds no second handler. If the
  // input service was missing this time, the next enabling tries again.
  if (input != nullptr && inputChangedHandle_.IsNull()) {
    inputChangedHandle_ = input->AddOnInputChanged([this](Input::InputType, Input::InputType now) {
      // The handler outlives a closed window, since only OnDestroy removes it, so it must check
      // that the window is showing before it asks for focus.
      if (now == Input::InputType::UIJoystick || !GetGameObject().ActiveInHierarchy()) return;
      Easing::EasingManager::DoNextFrame(*this, [this] { FocusControl(musicToggle.Get()); });
    });
  }
}

// While a key button holds the keys, Update ignores the Back action, so a key meant for that
// button does not also leave the window.
bool SettingsWindowBehavior::KeysHeld() const {
  for (const auto& key : keyButtons) {
    if (const KeyRebindButtonBehavior* k = key.Get(); k != nullptr && k->HoldsKeysThisFrame()) return true;
  }
  return false;
}

void SettingsWindowBehavior::Update() {
  if (!KeysHeld() && gate_.Performed(*GetWorld(), BACK_ACTION)) Back();
}

void SettingsWindowBehavior::Back() {
  PlayButtonClick();
  // With a callback set, hiding the window is left to that callback; Close runs only without one.
  // StageSelectWindowBehavior::Back differs: it closes itself and then calls its callback.
  if (onBack_) {
    onBack_();
  } else {
    Close();
  }
}

void SettingsWindowBehavior::Quit() {
  PlayButtonClick();
  // Everything the player changed is already stored; the world's quit saves the rest.
  GetWorld()->RequestQuit();
}

}  // namespace Brannoch::UI
