#pragma once
// A scroll list: a content rect moved inside a viewport by dragging, the
// mouse wheel or the right stick, held inside its bounds (clamped) or pulled
// back by a spring after an over-drag (elastic), gliding on after a flick
// (inertia). All motion runs on unscaled time, so lists scroll while the game
// is stopped. A control under the content that gains focus is scrolled into
// view, so a gamepad can walk a long list.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/ui/PointerHandler.h"

namespace Engine::UI {

class RectTransform;
class Selectable;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect final : public Behaviour, public IPointerHandler {
  ENGINE_COMPONENT(ScrollRect)

 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: this object's rect
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;          // seconds the spring takes to pull back
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second
  float scrollSensitivity = 40.0f;  // canvas units per wheel notch
  float focusPadding = 8.0f;        // canvas units kept between a focused child and the viewport's edge

  Vec2 Velocity() const { return velocity_; }
  // Moves the content so that `child` lies inside the viewport (no animation).
  void ScrollIntoView(RectTransform& child);
  // Finds the list above `selectable` and scrolls it into view there.
  static void ScrollIntoView(Selectable& selectable);
  // 0 at the top (or left), 1 at the bottom (or right); 0 when nothing scrolls.
  float VerticalNormalizedPosition();

  uint32_t PointerEvents() const override {
    return POINTER_BEGIN_DRAG | POINTER_DRAG | POINTER_END_DRAG | POINTER_SCROLL;
  }
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;
  void LateUpdate() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  RectTransform* Viewport() const;
  // How far the content must move to sit inside its bounds after moving by `delta`.
  Vec2 CalculateOffset(Vec2 delta) const;
  Rect ContentBoundsInViewport() const;
  float UnitsPerPixel() const;
  void SetContentPosition(Vec2 position);

  bool dragging_ = false;
  Vec2 dragStartContent_;
  Vec2 velocity_;
  Vec2 previousPosition_;
  bool hasPrevious_ = false;
};

}  // namespace Engine::UI

template <>
struct Engine::EnumNames<Engine::UI::MovementType> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}};
};
