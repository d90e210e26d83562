#pragma once
// The narrative intro's overlay: the skip button, focused for keyboard and
// gamepad players as soon as the intro shows.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Brannoch::UI {

class NarrativeWindowBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(NarrativeWindowBehavior)

 public:
  Engine::Ref<Engine::UI::Button> skipButton;

  void Fields(Engine::FieldVisitor& v) override { v("skipButton", skipButton); }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Engine::EventHandle skipHandle_;
};

}  // namespace Brannoch::UI
