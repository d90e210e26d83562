/*
 * Keeps a list of the enabled controls of each world, works out which state a control is in, shows
 * that state on its graphic, and finds the control a directional move lands on. OnEnable joins the
 * list and OnDisable leaves it. Pointer and focus callbacks mainly set flags; Update later turns
 * them into looks through CurrentState and ApplyLooks. FindSelectable follows explicit targets or
 * hands over to FindSelectableAutomatic, which lets FindNearest score the controls of the same
 * list.
 */
#include "engine/ui/Selectable.h"
#include "engine/ui/Lookup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Engine::UI {

namespace {
// The enabled selectables of one world, owned by its services.
struct EnabledSelectables {
  std::vector<Selectable*> list;
};

// The list is created on first use. Enabled controls keep its address in enabledIn_, so the vector
// must stay where it is while one of them is enabled.
std::vector<Selectable*>& ListOf(World& world) { return world.Services().GetOrAdd<EnabledSelectables>().list; }

Vec2 DirectionVector(MoveDirection d) {
  switch (d) {
    case MoveDirection::Up: return {0, 1};
    case MoveDirection::Down: return {0, -1};
    case MoveDirection::Left: return {-1, 0};
    case MoveDirection::Right: return {1, 0};
  }
  // A zero vector puts no candidate "ahead" in FindNearest, so an unknown direction finds nothing.
  return {};
}

// Alpha is scaled too and nothing is clamped: the default disabled colour with a multiplier of 2
// gives 1.56 grey at alpha 1.0.
Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
}  // namespace

void ColorBlock::Fields(FieldVisitor& v) {
  v("normalColor", normalColor);
  v("highlightedColor", highlightedColor);
  v("pressedColor", pressedColor);
  v("selectedColor", selectedColor);
  v("disabledColor", disabledColor);
  v("colorMultiplier", colorMultiplier);
  v("fadeDuration", fadeDuration);
}

void SpriteState::Fields(FieldVisitor& v) {
  v("highlightedSprite", highlightedSprite, AssetNameKind::Sprite);
  v("pressedSprite", pressedSprite, AssetNameKind::Sprite);
  v("selectedSprite", selectedSprite, AssetNameKind::Sprite);
  v("disabledSprite", disabledSprite, AssetNameKind::Sprite);
}

void Navigation::Fields(FieldVisitor& v) {
  v("mode", mode);
  v("selectOnUp", selectOnUp);
  v("selectOnDown", selectOnDown);
  v("selectOnLeft", selectOnLeft);
  v("selectOnRight", selectOnRight);
}

void Selectable::Fields(FieldVisitor& v) {
  v("interactable", interactable);
  v("transition", transition);
  v("targetGraphic", targetGraphic);
  v("colors", colors);
  v("spriteState", spriteState);
  v("navigation", navigation);
}

const std::vector<Selectable*>& Selectable::All() {
  // Callers get a reference, so a lasting empty list is needed for when there is no current world.
  static const std::vector<Selectable*> none;
  World* world = World::Current();
  return world != nullptr ? ListOf(*world) : none;
}

const std::vector<Selectable*>& Selectable::AllIn(World& world) { return ListOf(world); }

EventSystem* Selectable::Events() const {
  const World* world = GetWorld();
  return world != nullptr ? world->Services().Get<EventSystem>() : nullptr;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetGameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  if (World* world = GetWorld()) {
    // OnDisable erases from this remembered list instead of looking it up again, because GetWorld
    // may give another answer by then.
    enabledIn_ = &ListOf(*world);
    enabledIn_->push_back(this);
  }
  looksApplied_ = false;
  // Instant, so a control appears in its proper state rather than fading into it.
  ApplyLooks(true);
}

void Selectable::OnDisable() {
  if (enabledIn_ != nullptr) std::erase(*enabledIn_, this);
  enabledIn_ = nullptr;
  // Exit and up events may not reach a disabled control; stale flags would show it highlighted or
  // pressed when it is enabled again.
  pointerInside_ = false;
  pointerDown_ = false;
  if (selected_) {
    // Focus is dropped only if the event system still names this control, so focus that has
    // already moved elsewhere is left alone.
    if (EventSystem* events = Events(); events != nullptr && events->Selected() == this) {
      events->SetSelected(nullptr);
    }
    selected_ = false;
  }
}

bool Selectable::IsInteractable() const {
  if (!interactable || !IsActiveAndEnabled()) return false;
  return GroupStateOf(GetGameObject()).interactable;
}

RectTransform* Selectable::Rect() const { return Find<RectTransform>(GetGameObject()); }

Graphic* Selectable::TargetGraphic() const { return targetGraphic.Get(); }

// The order of the tests is the priority: disabled beats a flash, a flash beats a real press, and
// a press beats focus. FocusVisible decides between Selected and Highlighted, so a focused control
// and another one under the pointer do not both light up. A press dragged off the control stops
// looking pressed, yet looks pressed again if the pointer returns before release.
SelectionState Selectable::CurrentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (flashTimer_ > 0.0f) return flashState_;
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  const EventSystem* events = Events();
  if (selected_ && events != nullptr && events->FocusVisible()) return SelectionState::Selected;
  if (pointerInside_ && (events == nullptr || !events->FocusVisible())) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

// A new flash replaces a running one. Update counts the timer down, and once it reaches zero
// CurrentState falls back to the real state, which then fades in as usual. A control that is not
// interactable keeps its disabled looks throughout.
void Selectable::Flash(SelectionState state, float seconds) {
  flashState_ = state;
  flashTimer_ = seconds;
  ApplyLooks(true);
}

void Selectable::ApplyLooks(bool instant) {
  const SelectionState state = CurrentState();
  // Update calls this each frame; without this return the fade would restart every time and never
  // finish.
  if (looksApplied_ && state == shownState_ && !instant) return;
  shownState_ = state;
  looksApplied_ = true;
  Graphic* graphic = TargetGraphic();
  if (graphic == nullptr) return;
  if (transition == Transition::ColorTint) {
    Color target = colors.normalColor;
    switch (state) {
      case SelectionState::Normal: target = colors.normalColor; break;
      case SelectionState::Highlighted: target = colors.highlightedColor; break;
      case SelectionState::Pressed: target = colors.pressedColor; break;
      case SelectionState::Selected: target = colors.selectedColor; break;
      case SelectionState::Disabled: target = colors.disabledColor; break;
    }
    target = Scaled(target, colors.colorMultiplier);
    // Starting from the tint on screen, not from the previous state's colour, keeps a fade
    // interrupted halfway from jumping.
    tintFrom_ = graphic->Tint();
    tintTo_ = target;
    fadeElapsed_ = 0.0f;
    if (instant || colors.fadeDuration <= 0.0f) {
      graphic->SetTint(target);
      // Marks the fade as finished, so Update does not run it over the tint just set.
      fadeElapsed_ = colors.fadeDuration;
    }
  } else if (transition == Transition::SpriteSwap) {
    // Only an Image can swap sprites; other graphics keep their looks in this mode.
    auto* image = dynamic_cast<Image*>(graphic);
    if (image == nullptr) return;
    switch (state) {
      // Clearing the override brings back the image's own sprite.
      case SelectionState::Normal: image->SetOverrideSprite({}); break;
      case SelectionState::Highlighted: image->SetOverrideSprite(spriteState.highlightedSprite); break;
      case SelectionState::Pressed: image->SetOverrideSprite(spriteState.pressedSprite); break;
      case SelectionState::Selected: image->SetOverrideSprite(spriteState.selectedSprite); break;
      case SelectionState::Disabled: image->SetOverrideSprite(spriteState.disabledSprite); break;
    }
  }
}

void Selectable::Update() {
  const float dt = Time::UnscaledDeltaTime();
  // Counted down before ApplyLooks, so a flash that ends this frame is replaced in the same frame.
  if (flashTimer_ > 0.0f) flashTimer_ = std::max(0.0f, flashTimer_ - dt);
  ApplyLooks(false);
  if (transition == Transition::ColorTint && fadeElapsed_ < colors.fadeDuration) {
    fadeElapsed_ += dt;
    if (Graphic* graphic = TargetGraphic()) {
      // With a duration of 0.1 and 0.05 seconds elapsed, the tint is halfway. The condition above
      // also rules out a division by zero, since elapsed time starts at 0 and must be below the
      // duration.
      graphic->SetTint(Color::Lerp(tintFrom_, tintTo_, Math::Clamp01(fadeElapsed_ / colors.fadeDuration)));
    }
  }
}

void Selectable::Select() {
  if (EventSystem* events = Events()) events->SetSelected(this);
}

void Selectable::OnSelect() {
  // Set before scrolling and raising the event, so listeners already see IsSelected() as true.
  selected_ = true;
  ScrollRect::ScrollIntoView(*this);
  onSelect.Raise();
}

void Selectable::OnDeselect() {
  selected_ = false;
  onDeselect.Raise();
}

uint32_t Selectable::PointerEvents() const { return POINTER_ENTER | POINTER_EXIT | POINTER_DOWN | POINTER_UP; }

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }
void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pointerDown_ = true;
  // A touch may press without entering first; without this the press would not show.
  pointerInside_ = true;
  Select();
}
// No interactable check here: a control disabled in mid-press must still forget the press.
void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; }

Selectable* Selectable::FindSelectableAutomatic(MoveDirection direction) const {
  if (navigation.mode == NavigationMode::None) return nullptr;
  const bool horizontal = direction == MoveDirection::Left || direction == MoveDirection::Right;
  if (navigation.mode == NavigationMode::Horizontal && !horizontal) return nullptr;
  if (navigation.mode == NavigationMode::Vertical && horizontal) return nullptr;
  RectTransform* rect = Rect();
  if (rect == nullptr) return nullptr;
  const Vec2 dir = DirectionVector(direction);
  // The search starts at the middle of the leading edge: a rect centred at (100, 50) and 40 wide
  // starts a move right from (120, 50).
  const Engine::Rect bounds = rect->WorldBounds();
  // Start from the edge facing the move, so a wide row still finds the one beside it.
  const Vec2 from{bounds.Center().x + dir.x * bounds.width * 0.5f, bounds.Center().y + dir.y * bounds.height * 0.5f};
  const bool alongX = dir.x != 0.0f;
  World* world = GetWorld();
  if (world == nullptr) return nullptr;
  // Inside a scroll list the next control of the same list comes first: the
  // rows scrolled out below lie farther than a button under the list, and a
  // player walking down a list expects to reach its end before leaving it.
  const ScrollRect* list = GetGameObject().GetComponentInParent<ScrollRect>();
  Selectable* best = nullptr;
  // The first pass looks only in this control's scroll list, the second in the whole world.
  // Outside a list the first pass is skipped.
  for (const bool sameListOnly : {true, false}) {
    if (sameListOnly && list == nullptr) continue;
    best = FindNearest(*world, from, dir, alongX, sameListOnly ? list : nullptr);
    if (best != nullptr) break;
  }
  return best;
}

Selectable* Selectable::FindNearest(World& world, Vec2 from, Vec2 dir, bool alongX, const ScrollRect* within) const {
  Selectable* best = nullptr;
  float bestCost = 0.0f;
  for (Selectable* candidate : ListOf(world)) {
    if (candidate == this || !candidate->IsInteractable() || candidate->navigation.mode == NavigationMode::None) continue;
    if (within != nullptr && candidate->GetGameObject().GetComponentInParent<ScrollRect>() != within) continue;
    RectTransform* other = candidate->Rect();
    if (other == nullptr) continue;
    const Engine::Rect b = other->WorldBounds();
    // Ahead means its centre lies past the edge we leave from.
    if (Vec2::Dot(dir, b.Center() - from) <= 0.0f) continue;
    // The gap to its near edge, plus twice how far it sits off to the side of
    // our edge's centre (nothing when it spans that point): the control right
    // below wins over a wider jump straight ahead, whatever the sizes.
    const float nearEdge = alongX ? (dir.x > 0 ? b.x - from.x : from.x - b.XMax())
                                  : (dir.y > 0 ? b.y - from.y : from.y - b.YMax());
    const float side = alongX ? std::max({0.0f, b.y - from.y, from.y - b.YMax()})
                              : std::max({0.0f, b.x - from.x, from.x - b.XMax()});
    // Leaving right from (120, 50), a rect spanning x 150 to 190 and y 60 to 80 costs 30 + 2 * 10
    // = 50, so one straight ahead at x 165 wins with 45. A near edge behind the start counts as 0,
    // so overlap earns no bonus.
    const float cost = std::max(0.0f, nearEdge) + 2.0f * side;
    // On equal cost the control enabled first wins.
    if (best == nullptr || cost < bestCost) {
      bestCost = cost;
      best = candidate;
    }
  }
  return best;
}

Selectable* Selectable::FindSelectable(MoveDirection direction) const {
  if (navigation.mode != NavigationMode::Explicit) return FindSelectableAutomatic(direction);
  // Reads the target from whichever control it is given, so the walk below can keep the same
  // direction from one control to the next.
  auto target = [direction](const Selectable& s) -> Selectable* {
    switch (direction) {
      case MoveDirection::Up: return s.navigation.selectOnUp.Get();
      case MoveDirection::Down: return s.navigation.selectOnDown.Get();
      case MoveDirection::Left: return s.navigation.selectOnLeft.Get();
      case MoveDirection::Right: return s.navigation.selectOnRight.Get();
    }
    return nullptr;
  };
  Selectable* next = target(*this);
  // Bounded walk: a loop of disabled targets must not hang the frame.
  const size_t bound = GetWorld() != nullptr ? ListOf(*GetWorld()).size() : 0;
  // With three enabled controls at most four targets are tried; a longer chain gives null.
  for (size_t guard = 0; next != nullptr && guard <= bound; ++guard) {
    if (next->IsInteractable()) return next;
    // Reached only when this control is itself unusable: the chain has come back to its start.
    if (next == this) return nullptr;
    // A skipped control that is not explicit continues with a search from its own position, under
    // its own navigation mode.
    next = next->navigation.mode == NavigationMode::Explicit ? target(*next) : next->FindSelectableAutomatic(direction);
  }
  return nullptr;
}

}  // namespace Engine::UI
