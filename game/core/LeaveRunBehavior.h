#pragma once
// The way out of a run until the game screen has its pause window: the
// "Back" action (Escape, a gamepad's B) or the screen's leave button takes
// the player to the main menu. The run's record keeps its time, so the lobby
// offers to continue it.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Brannoch {

class LeaveRunBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(LeaveRunBehavior)

 public:
  Engine::Ref<Engine::UI::Button> leaveButton;  // may be absent
  std::string backAction = "UI/Back";

  void Fields(Engine::FieldVisitor& v) override {
    v("leaveButton", leaveButton);
    v("backAction", backAction);
  }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Leaves once: a second press while the scene change runs does nothing.
  void Leave();

 private:
  Engine::EventHandle clickHandle_{};
  bool left_ = false;
};

}  // namespace Brannoch
