#pragma once
// A value between a minimum and a maximum, set by dragging, by clicking on the
// track, or by left/right (up/down for a vertical slider) while focused. The
// fill and the handle follow the value through their anchors.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider final : public Selectable {
  ENGINE_COMPONENT(Slider)

 public:
  Ref<RectTransform> fillRect;    // stretched from the start to the value
  Ref<RectTransform> handleRect;  // placed at the value
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  float keyStep = 0.1f;  // share of the range one key press moves (whole numbers: at least 1)
  Event<float> onValueChanged;

  float Value() const { return value_; }
  // Clamped to the range and rounded for whole numbers; NaN becomes the minimum.
  void SetValue(float value, bool notify = true);
  float NormalizedValue() const;
  void SetNormalizedValue(float t, bool notify = true);

  bool OnMove(MoveDirection direction) override;
  uint32_t PointerEvents() const override;
  void OnPointerDown(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override { SetFromPointer(data.position); }
  void OnDrag(PointerEventData& data) override { SetFromPointer(data.position); }
  void OnEnable() override;
  void Fields(FieldVisitor& v) override;

 private:
  bool Horizontal() const { return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft; }
  bool Reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }
  float Clean(float value) const;
  void SetFromPointer(Vec2 screenPoint);
  void UpdateVisuals();
  float value_ = 0.0f;
};

}  // namespace Engine::UI

template <>
struct Engine::EnumNames<Engine::UI::SliderDirection> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {
      {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}};
};
