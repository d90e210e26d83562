#include "game/services/input/HighlightsParentBehavior.h"

#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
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
  Engine::World* world = GetWorld();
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
  const InputManager* input = GetWorld()->Services().Get<InputManager>();
  arrowsVisible_ = input == nullptr || input->ActiveInput() != InputType::UIJoystick;
  Place();
}

namespace {

Engine::UI::RectTransform& RectOf(Engine::GameObject& object) {
  auto* rect = object.GetComponent<Engine::UI::RectTransform>();
  return rect != nullptr ? *rect : *object.AddComponent<Engine::UI::RectTransform>();
}

// Moves a rect under `parent` so that its pivot stays where it is on screen:
// its anchors stay, its anchored position is recomputed from the new parent.
void ReparentKeepingPlace(Engine::UI::RectTransform& rect, Engine::Transform& parent) {
  rect.EnsureLayout();
  const Engine::Vec3 world = rect.GetTransform().Position();
  rect.GetTransform().SetParent(&parent, true);
  const Engine::Vec2 local = parent.InverseTransformPoint({world.x, world.y});
  Engine::Vec2 anchorPoint{0.0f, 0.0f};  // a root rect hangs from a zero-sized parent at the origin
  if (Engine::UI::RectTransform* parentRect = rect.ParentRect()) {
    const Engine::Rect r = parentRect->GetRect();
    const Engine::Vec2 a = rect.AnchorMin();
    anchorPoint = {r.x + a.x * r.width, r.y + a.y * r.height};
  }
  rect.SetAnchoredPosition({local.x - anchorPoint.x, local.y - anchorPoint.y});
}

}  // namespace

void HighlightsParentBehavior::Place() {
  Engine::GameObject* button = highlightedButton_.Get();
  Engine::GameObject* left = leftArrow_.Get();
  Engine::GameObject* right = rightArrow_.Get();
  if (button == nullptr || left == nullptr || right == nullptr) return;
  // Placed in the button's rect, at the middle of its left and right edges,
  // then kept in place under this parent so they draw above every menu.
  struct Side {
    Engine::GameObject* arrow;
    Engine::Vec2 anchor;
  };
  for (const Side& side : {Side{left, {0.0f, 0.5f}}, Side{right, {1.0f, 0.5f}}}) {
    side.arrow->GetTransform().SetParent(&button->GetTransform(), false);
    side.arrow->GetTransform().ResetLocal();
    Engine::UI::RectTransform& rect = RectOf(*side.arrow);
    rect.SetAnchors(side.anchor, side.anchor);
    rect.SetAnchoredPosition({0.0f, 0.0f});
  }
  if (arrowsVisible_) {
    EnableArrows();
  } else {
    DisableArrows();
  }
  ReparentKeepingPlace(RectOf(*left), GetTransform());
  ReparentKeepingPlace(RectOf(*right), GetTransform());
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
