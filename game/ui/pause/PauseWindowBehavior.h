#pragma once
// The pause window: the game stands still behind it, the three settings
// toggles (sound, music, vibration: each exactly on or off), Continue (or
// the "Back" action) and Exit to the main menu. It fades on real time, since
// it is shown while the game is stopped.
//
// Closed (inactive) -> Open (a time-scale hold taken, "Back" listened to from
// the frame after opening) -> Closing (fading, the game still stopped) ->
// Closed (the hold released, OnClosed). Continue and Exit answer once per
// opening; closing a window that is not open does nothing.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/abilities/window/AbilitiesIndicatorsListBehavior.h"
#include "game/services/easing/EasingManager.h"  // IEasingCoroutine members need the manager complete
#include "game/services/easing/IEasingCoroutine.h"
#include "game/services/input/InputType.h"
#include "game/ui/ToggleBehavior.h"
#include "game/ui/WindowButtonsLock.h"

namespace Brannoch::UI {

class PauseWindowBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(PauseWindowBehavior)

 public:
  static constexpr float FADE_DURATION = 0.3f;  // seconds of real time

  enum class State { Closed, Open, Closing };

  Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
  Engine::Ref<Engine::UI::Button> continueButton;
  Engine::Ref<Engine::UI::Button> exitButton;
  Engine::Ref<ToggleBehavior> soundToggle;
  Engine::Ref<ToggleBehavior> musicToggle;
  Engine::Ref<ToggleBehavior> vibrationToggle;
  std::string backAction = "UI/Back";  // presses Continue while open
  // The held abilities with their levels, refreshed at every opening.
  std::vector<Engine::Ref<AbilitiesIndicatorsListBehavior>> pauseAbilitiesLists;

  void Fields(Engine::FieldVisitor& v) override {
    v("canvasGroup", canvasGroup);
    v("continueButton", continueButton);
    v("exitButton", exitButton);
    v("soundToggle", soundToggle);
    v("musicToggle", musicToggle);
    v("vibrationToggle", vibrationToggle);
    v("backAction", backAction);
    v("pauseAbilitiesLists", pauseAbilitiesLists);
  }

  Engine::Event<> OnStartedClosing;
  Engine::Event<> OnClosed;

  void Open();
  void Close();
  // The buttons: Continue closes the window, Exit leaves the run.
  void Continue();
  void Exit();

  State GetState() const { return state_; }
  bool IsOpen() const { return state_ == State::Open; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The toggles show the settings as they stand; showing never writes them.
  void ShowSettings();
  void FinishClosing();
  void SelectFirstControlNextFrame();
  void OnInputChanged(Input::InputType previous);
  void StopListeningForInputChanges();
  static void PlayClick();

  State state_ = State::Closed;
  WindowButtonsLock lock_;
  bool listeningToBack_ = false;
  Easing::IEasingCoroutine fade_;
  Easing::IEasingCoroutine selectNextFrame_;
  Engine::EventHandle continueHandle_, exitHandle_;
  Engine::EventHandle soundHandle_, musicHandle_, vibrationHandle_;
  Engine::EventHandle inputChangedHandle_;
};

}  // namespace Brannoch::UI
