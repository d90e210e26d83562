/*
 * Keeps a flag, the sprite that shows it and a button's clicks in step. A click goes through
 * SetToggle, which stores and shows the value before raising onChanged, so listeners already read
 * the new state from IsOn.
 */
#include "game/ui/ToggleBehavior.h"

#include "engine/ui/EventSystem.h"
#include "game/core/GameController.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/audio/IAudioManager.h"

namespace Brannoch::UI {

void ToggleBehavior::Awake() {
  // Passing the current value back draws its sprite without raising onChanged.
  ShowValue(isOn_);
  if (Engine::UI::Button* button = toggleButton.Get()) clickHandle_ = button->onClick.Add([this] { OnClick(); });
}

void ToggleBehavior::OnDestroy() {
  // The click handler captures this and must not outlive it.
  if (Engine::UI::Button* button = toggleButton.Get()) button->onClick.Remove(clickHandle_);
  clickHandle_ = {};
}

void ToggleBehavior::ShowValue(bool value) {
  isOn_ = value;
  if (Engine::UI::Image* image = toggleImage.Get()) image->sprite = value ? onSprite : offSprite;
}

void ToggleBehavior::SetToggle(bool value) {
  ShowValue(value);
  onChanged.Raise(value);
}

void ToggleBehavior::Select() {
  if (Engine::UI::Button* button = toggleButton.Get()) button->Select();
}

void ToggleBehavior::OnClick() {
  SetToggle(!isOn_);
  if (Audio::IAudioManager* audio = GameController::AudioManager()) {
    audio->PlaySound(Audio::AudioManager::BUTTON_CLICK_HASH);
  }
}

}  // namespace Brannoch::UI
