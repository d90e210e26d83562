#pragma once
// The settings window: music and sound on/off with their volumes, vibration,
// the language row, the movement keys and a way out of the game.
//
// Every control writes its setting through the service that owns it (audio,
// vibration, input, localization), and those keep them in the save ("Audio",
// "Vibration", "Input Bindings") or the preference store ("language"), so
// what the player sets here is what the next start finds. An on/off toggle
// sets its volume to exactly 1 or 0; a slider sets any volume between, and
// the toggle beside it follows (on while the volume is above 0).
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/menus/KeyRebindButtonBehavior.h"
#include "game/menus/MenuKit.h"

namespace Brannoch::UI {

class SettingsWindowBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(SettingsWindowBehavior)

 public:
  // Authored.
  Engine::Ref<Engine::UI::Toggle> soundToggle;
  Engine::Ref<Engine::UI::Toggle> musicToggle;
  Engine::Ref<Engine::UI::Toggle> vibrationToggle;
  Engine::Ref<Engine::UI::Slider> soundSlider;  // may be absent
  Engine::Ref<Engine::UI::Slider> musicSlider;  // may be absent
  std::vector<Engine::Ref<KeyRebindButtonBehavior>> keyButtons;
  Engine::Ref<Engine::UI::Button> resetKeysButton;  // may be absent
  Engine::Ref<Engine::UI::Button> backButton;
  Engine::Ref<Engine::UI::Button> exitButton;  // quits the game; may be absent

  void Fields(Engine::FieldVisitor& v) override {
    v("soundToggle", soundToggle);
    v("musicToggle", musicToggle);
    v("vibrationToggle", vibrationToggle);
    v("soundSlider", soundSlider);
    v("musicSlider", musicSlider);
    v("keyButtons", keyButtons);
    v("resetKeysButton", resetKeysButton);
    v("backButton", backButton);
    v("exitButton", exitButton);
  }

  // `onBackButtonClicked` runs when back is pressed (or "Back" performed).
  void Init(std::function<void()> onBackButtonClicked);
  void Open();
  void Close();
  // Reads the settings into the controls (without writing them back).
  void ShowSettings();
  void Back();
  void Quit();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetSound(float volume);
  void SetMusic(float volume);
  bool KeysHeld() const;

  std::function<void()> onBack_;
  Engine::EventHandle soundToggleHandle_, musicToggleHandle_, vibrationHandle_, soundSliderHandle_, musicSliderHandle_,
      backHandle_, exitHandle_, resetHandle_, inputChangedHandle_;
  MenuActionGate gate_;
  bool subscribed_ = false;
};

}  // namespace Brannoch::UI
