#pragma once
// The base of every control a player can focus and use: buttons, toggles,
// sliders. It owns the looks (normal, highlighted, pressed, selected,
// disabled, by colour tint or sprite swap, faded on unscaled time) and the
// navigation to its neighbours: explicit targets where authored, otherwise
// the nearest control in the pressed direction.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/ui/PointerHandler.h"

namespace Engine::UI {

class EventSystem;
class Graphic;
class RectTransform;
class ScrollRect;
class Selectable;

enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };
enum class NavigationMode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
enum class MoveDirection { Up = 0, Down = 1, Left = 2, Right = 3 };
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;  // seconds, unscaled
  void Fields(FieldVisitor& v);
};

struct SpriteState {
  std::string highlightedSprite;
  std::string pressedSprite;
  std::string selectedSprite;
  std::string disabledSprite;
  void Fields(FieldVisitor& v);
};

struct Navigation {
  NavigationMode mode = NavigationMode::Automatic;
  Ref<Selectable> selectOnUp;  // Explicit: the targets; none means "nowhere"
  Ref<Selectable> selectOnDown;
  Ref<Selectable> selectOnLeft;
  Ref<Selectable> selectOnRight;
  void Fields(FieldVisitor& v);
};

class Selectable : public Behaviour, public IPointerHandler {
  ENGINE_COMPONENT(Selectable)

 public:
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Ref<Graphic> targetGraphic;  // the graphic the looks apply to (defaults to one on this object)
  ColorBlock colors;
  SpriteState spriteState;
  Navigation navigation;

  // Interactable itself, every canvas group above lets it, and active.
  bool IsInteractable() const;
  // The control a move in `direction` lands on, or null. Explicit targets that
  // cannot be used are skipped by following their own target the same way.
  Selectable* FindSelectable(MoveDirection direction) const;
  Selectable* FindSelectableAutomatic(MoveDirection direction) const;
  // Gives this control the focus of its world's event system.
  void Select();
  bool IsSelected() const { return selected_; }
  SelectionState CurrentState() const;
  RectTransform* Rect() const;

  // Focus gained and lost (windows move highlight arrows, lists report the row).
  Event<> onSelect;
  Event<> onDeselect;

  // Every enabled selectable of the current world, in the order they were
  // enabled; the list lives in the world's services.
  static const std::vector<Selectable*>& All();
  static const std::vector<Selectable*>& AllIn(World& world);

  // Called by the event system.
  virtual void OnSelect();
  virtual void OnDeselect();
  virtual void OnSubmit() {}
  // True when the control used the move itself (a slider's value).
  virtual bool OnMove(MoveDirection) { return false; }

  uint32_t PointerEvents() const override;
  void OnPointerEnter(PointerEventData&) override;
  void OnPointerExit(PointerEventData&) override;
  void OnPointerDown(PointerEventData&) override;
  void OnPointerUp(PointerEventData&) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;

 protected:
  // Shows `state` at once (no fade), e.g. the pressed flash of a submit.
  void Flash(SelectionState state, float seconds);
  void ApplyLooks(bool instant);

 private:
  // The cheapest control ahead of `from` along `dir`; only those inside
  // `within` when it is given.
  Selectable* FindNearest(World& world, Vec2 from, Vec2 dir, bool alongX, const ScrollRect* within) const;

  Graphic* TargetGraphic() const;
  EventSystem* Events() const;  // its world's serving event system, or null
  // The list it joined when enabled: it leaves that one, even if its object
  // has since moved to a scene of no world.
  std::vector<Selectable*>* enabledIn_ = nullptr;
  bool selected_ = false;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  float flashTimer_ = 0.0f;
  SelectionState flashState_ = SelectionState::Normal;
  Color tintFrom_{1, 1, 1, 1};
  Color tintTo_{1, 1, 1, 1};
  float fadeElapsed_ = 0.0f;
  SelectionState shownState_ = SelectionState::Normal;
  bool looksApplied_ = false;
};

}  // namespace Engine::UI

template <>
struct Engine::EnumNames<Engine::UI::Transition> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {{"None", 0}, {"ColorTint", 1}, {"SpriteSwap", 2}};
};
template <>
struct Engine::EnumNames<Engine::UI::NavigationMode> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {
      {"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Automatic", 3}, {"Explicit", 4}};
};
