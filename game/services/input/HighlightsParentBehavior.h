#pragma once
// Two arrows beside the focused button while the player steers menus with
// keys or a gamepad. The arrows are drawn above the menus, so they live
// under this parent, not under the button; they are released whenever the
// highlight moves, and when the button goes away or is hidden.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace Brannoch::Input {

class HighlightsParentBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(HighlightsParentBehavior)

 public:
  void Fields(Engine::FieldVisitor& v) override {
    v("buttonSelectionArrowPrefab", buttonSelectionArrowPrefab);
  }
  Engine::Ref<Engine::GameObject> buttonSelectionArrowPrefab;  // a bare object when unset

  void Awake() override;
  void LateUpdate() override;

  void Highlight(Engine::GameObject& button);
  void RefreshHighlight();
  void StopHighlighting(Engine::GameObject* button);
  void EnableArrows();
  void DisableArrows();
  Engine::GameObject* GetButtonArrow();

  Engine::GameObject* HighlightedButton() const { return highlightedButton_.Get(); }
  Engine::GameObject* LeftArrow() const { return leftArrow_.Get(); }
  Engine::GameObject* RightArrow() const { return rightArrow_.Get(); }
  int ArrowsMade() const { return arrowsMade_; }
  bool ArrowsVisible() const { return arrowsVisible_; }

 private:
  void Place();
  void Release(Engine::Ref<Engine::GameObject>& arrow);
  std::vector<Engine::Ref<Engine::GameObject>> freeArrows_;
  Engine::Ref<Engine::GameObject> leftArrow_, rightArrow_;
  Engine::Ref<Engine::GameObject> highlightedButton_;
  int arrowsMade_ = 0;
  bool arrowsVisible_ = true;
};

}  // namespace Brannoch::Input
