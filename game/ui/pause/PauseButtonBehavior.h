#pragma once
// The game screen's way into the pause window: its pause button and the
// "Settings" action (Escape, a gamepad's Start). A press plays the click,
// takes the touch stick away and opens the window; the action is not
// listened to again until the window has closed, and a press while the game
// already stands still (a level-up or chest window open, the run over) does
// nothing, so the pause window never opens over another window.
//
// Where the game screen behaviour serves the scene, the "Settings" action is
// its to listen to (it presses this button, and never while its own level-up
// or chest window is open): this only tells it when the pause window opens
// and has closed. A scene without one has this listen itself.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/ui/pause/PauseWindowBehavior.h"

namespace Brannoch::UI {

class PauseButtonBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(PauseButtonBehavior)

 public:
  Engine::Ref<Engine::UI::Button> pauseButton;
  Engine::Ref<PauseWindowBehavior> pauseWindow;
  std::string settingsAction = "UI/Settings";

  void Fields(Engine::FieldVisitor& v) override {
    v("pauseButton", pauseButton);
    v("pauseWindow", pauseWindow);
    v("settingsAction", settingsAction);
  }

  // What the button and the action do; false when the game cannot be paused now.
  bool Press();
  bool CanPause() const;
  bool IsListeningToSettings() const { return listening_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnWindowClosed();
  bool listening_ = true;
  Engine::EventHandle clickHandle_, closedHandle_;
};

}  // namespace Brannoch::UI
