#include "game/services/input/HighlightsParentBehavior.h"

#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "game/services/input/InputManager.h"

namespace Brannoch::Input {

void HighlightsParentBehavior::Awake() {
  for (int i = 0; i < 2; ++i) freeArrows_.push_back(GetButtonArrow());
  for (auto& arrow : freeArrows_) arrow->SetActive(false);
}

Engine::GameObject* HighlightsParentBehavior::GetButtonArrow() {
  while (!freeArrows_.empty()) {
    Engine::Ref<Engine::GameObject> ref = freeArrows_.back();
    freeArrows_.pop_back();
    if (Engine::GameObject* arrow = ref.Get()) {
      arrow->SetActive(true);
      return arrow;
    }
  }
  Engine::World* world = Engine::World::Current();
  Engine::GameObject* arrow = buttonSelectionArrowPrefab ? world->Instantiate(*buttonSelectionArrowPrefab.Get(), &GetTransform())
                                                         : world->CreateGameObject("selection arrow");
  arrow->GetTransform().SetParent(&GetTransform(), false);
  ++arrowsMade_;
  return arrow;
}

void HighlightsParentBehavior::Release(Engine::Ref<Engine::GameObject>& arrow) {
  if (Engine::GameObject* a = arrow.Get()) {
    a->GetTransform().SetParent(&GetTransform(), false);
    a->SetActive(false);
    freeArrows_.push_back(a);
  }
  arrow.Reset();
}

void HighlightsParentBehavior::Highlight(Engine::GameObject& button) {
  // Always give the current arrows back first, the same button included.
  StopHighlighting(highlightedButton_.Get());
  leftArrow_ = GetButtonArrow();
  rightArrow_ = GetButtonArrow();
  highlightedButton_ = &button;
  const InputManager* input = InputManager::instance;
  arrowsVisible_ = input == nullptr || input->ActiveInput() != InputType::UIJoystick;
  Place();
}

void HighlightsParentBehavior::Place() {
  Engine::GameObject* button = highlightedButton_.Get();
  Engine::GameObject* left = leftArrow_.Get();
  Engine::GameObject* right = rightArrow_.Get();
  if (button == nullptr || left == nullptr || right == nullptr) return;
  // Placed in the button's space, then kept in place under this parent so
  // they draw above every menu.
  for (Engine::GameObject* arrow : {left, right}) {
    arrow->GetTransform().SetParent(&button->GetTransform(), false);
    arrow->GetTransform().ResetLocal();
  }
  left->GetTransform().SetLocalPosition({-arrowOffset, 0.0f, 0.0f});
  right->GetTransform().SetLocalPosition({arrowOffset, 0.0f, 0.0f});
  if (arrowsVisible_) {
    EnableArrows();
  } else {
    DisableArrows();
  }
  left->GetTransform().SetParent(&GetTransform(), true);
  right->GetTransform().SetParent(&GetTransform(), true);
}

void HighlightsParentBehavior::RefreshHighlight() { Place(); }

void HighlightsParentBehavior::StopHighlighting(Engine::GameObject* /*button*/) {
  Release(leftArrow_);
  Release(rightArrow_);
  highlightedButton_.Reset();
}

void HighlightsParentBehavior::EnableArrows() {
  arrowsVisible_ = true;
  if (leftArrow_) leftArrow_->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  if (rightArrow_) rightArrow_->GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
}

void HighlightsParentBehavior::DisableArrows() {
  arrowsVisible_ = false;
  if (leftArrow_) leftArrow_->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
  if (rightArrow_) rightArrow_->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
}

void HighlightsParentBehavior::LateUpdate() {
  if (!leftArrow_ && !rightArrow_) return;
  // A button destroyed with its scene, or hidden, keeps no arrows.
  const Engine::GameObject* button = highlightedButton_.Get();
  if (button == nullptr || button->IsDestroying() || !button->ActiveInHierarchy()) StopHighlighting(nullptr);
}

}  // namespace Brannoch::Input
