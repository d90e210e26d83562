/*
 * Holds one number within a range and turns pointer positions and directional moves into it. Both
 * inputs end in SetValue, which cleans the value, moves the fill and handle anchors and then
 * raises the change event. Positions along the track are handled as a share from 0 to 1, mirrored
 * for the reversed directions.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void Slider::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("fillRect", fillRect);
  v("handleRect", handleRect);
  v("direction", direction);
  v("minValue", minValue);
  v("maxValue", maxValue);
  v("wholeNumbers", wholeNumbers);
  v("keyStep", keyStep);
  v("value", value_);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Fields writes value_ directly, past SetValue, so it is cleaned here, without raising an event.
  value_ = Clean(value_);
  UpdateVisuals();
}

float Slider::Clean(float value) const {
  // The ends may be given in either order: 10 to 0 clamps between 0 and 10.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(value)) value = std::isnan(value) ? lo : (value > 0 ? hi : lo);
  value = std::clamp(value, lo, hi);
  if (wholeNumbers) value = std::round(value);
  return value;
}

void Slider::SetValue(float value, bool notify) {
  const float clean = Clean(value);
  // Compared after cleaning, so dragging from 3 to 3.2 with whole numbers raises nothing.
  if (clean == value_) return;
  value_ = clean;
  UpdateVisuals();
  if (notify) onValueChanged.Raise(value_);
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  // Also works for a descending range: 7.5 between 10 and 0 gives 0.25.
  return Math::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t, bool notify) {
  SetValue(Math::Lerp(minValue, maxValue, Math::Clamp01(std::isfinite(t) ? t : 0.0f)), notify);
}

void Slider::UpdateVisuals() {
  float t = NormalizedValue();
  if (Reversed()) t = 1.0f - t;
  if (RectTransform* fill = fillRect.Get()) {
    if (Horizontal()) {
      // Right to left at a share of 0.25, t is 0.75 and the fill spans 0.75 to 1.
      fill->SetAnchors(Reversed() ? Vec2{t, 0} : Vec2{0, 0}, Reversed() ? Vec2{1, 1} : Vec2{t, 1});
    } else {
      fill->SetAnchors(Reversed() ? Vec2{0, t} : Vec2{0, 0}, Reversed() ? Vec2{1, 1} : Vec2{1, t});
    }
  }
  if (RectTransform* handle = handleRect.Get()) {
    if (Horizontal()) {
      handle->SetAnchors({t, 0}, {t, 1});
    } else {
      handle->SetAnchors({0, t}, {1, t});
    }
  }
}

void Slider::SetFromPointer(Vec2 screenPoint) {
  if (!IsInteractable()) return;
  // The track is the handle's parent when there is one (its slide area), else the slider.
  RectTransform* track = Rect();
  if (RectTransform* handle = handleRect.Get()) {
    if (RectTransform* parent = handle->ParentRect()) track = parent;
  }
  if (track == nullptr) return;
  const Engine::Rect r = track->GetRect();
  const Vec2 local = track->GetTransform().InverseTransformPoint(screenPoint);
  float t = Horizontal() ? (r.width > 0 ? (local.x - r.x) / r.width : 0.0f)
                         : (r.height > 0 ? (local.y - r.y) / r.height : 0.0f);
  t = Math::Clamp01(t);
  // Undoes the mirroring of UpdateVisuals, so the handle lands under the pointer.
  if (Reversed()) t = 1.0f - t;
  SetNormalizedValue(t);
}

uint32_t Slider::PointerEvents() const {
  return Selectable::PointerEvents() | POINTER_BEGIN_DRAG | POINTER_DRAG | POINTER_END_DRAG;
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  SetFromPointer(data.position);
}

bool Slider::OnMove(MoveDirection move) {
  if (!IsInteractable()) return false;
  int sign = 0;
  if (Horizontal()) {
    if (move == MoveDirection::Right) sign = 1;
    if (move == MoveDirection::Left) sign = -1;
  } else {
    if (move == MoveDirection::Up) sign = 1;
    if (move == MoveDirection::Down) sign = -1;
  }
  // A move across the slider is not used, which leaves it free for navigation.
  if (sign == 0) return false;
  if (Reversed()) sign = -sign;
  float step = (maxValue - minValue) * keyStep;
  // A range of 5 with keyStep 0.1 still moves by 1; a range of 50 moves by 5.
  if (wholeNumbers) step = std::max(1.0f, std::round(step));
  SetValue(value_ + static_cast<float>(sign) * step);
  // True even at the end of the range, where the value no longer changes.
  return true;
}

}  // namespace Engine::UI
