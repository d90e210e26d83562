#pragma once
// A row of the held abilities (the active ones, or the passive ones) with
// their levels, shown on the game screen while the level-up window is open
// so the player sees what a card would add to. The row has one slot per
// place the run allows (the catalogue's capacity), made as its children; a
// layout group on the row places them.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "game/abilities/window/AbilityIndicatorBehavior.h"
#include "game/services/easing/EasingManager.h"

namespace Brannoch::UI {

class AbilitiesIndicatorsListBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(AbilitiesIndicatorsListBehavior)

 public:
  static constexpr float FADE_DURATION = 0.2f;  // real seconds

  // ---- authored ----
  bool isActiveaAbilities = true;  // the active row, else the passive row
  Engine::Ref<Engine::GameObject> abilityIndicatorPrefab;
  Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;

  void Fields(Engine::FieldVisitor& v) override {
    v("isActiveaAbilities", isActiveaAbilities);
    v("abilityIndicatorPrefab", abilityIndicatorPrefab);
    v("canvasGroup", canvasGroup);
  }
  void OnDisable() override;

  // Makes the slots (once; a second call does nothing) and starts hidden.
  void Init();
  // Fills the slots from the run's held abilities, in the order they were taken.
  void Refresh();
  void Show();
  void Hide();

  const std::vector<Engine::Ref<AbilityIndicatorBehavior>>& Indicators() const { return indicators_; }

 private:
  std::vector<Engine::Ref<AbilityIndicatorBehavior>> indicators_;
  Easing::IEasingCoroutine fade_;
  bool initialized_ = false;
};

}  // namespace Brannoch::UI
