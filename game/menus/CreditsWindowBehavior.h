#pragma once
// Who made the game, and the privacy policy where the platform has one.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/menus/MenuKit.h"

namespace Brannoch::UI {

class CreditsWindowBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(CreditsWindowBehavior)

 public:
  Engine::Ref<Engine::UI::Button> backButton;

  void Fields(Engine::FieldVisitor& v) override { v("backButton", backButton); }

  // `onBackClicked` runs after the window has closed itself.
  void Init(std::function<void()> onBackClicked) { onBack_ = std::move(onBackClicked); }
  void Open();
  void Close();
  void Back();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::function<void()> onBack_;
  Engine::EventHandle backHandle_;
  MenuActionGate gate_;
};

}  // namespace Brannoch::UI
