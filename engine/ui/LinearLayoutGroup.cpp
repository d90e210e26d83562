/*
 * Measures and places children in a single row or column. ContentSizes adds the children up along
 * the run and takes the largest across it; ArrangeAxis compares those totals with the group's
 * actual size to decide how far to shrink, grow or shift. Both read a child through ChildSizes, so
 * measuring and placing agree.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void LinearLayoutGroup::FieldsOfLinear(FieldVisitor& v) {
  FieldsOfGroup(v);
  v("spacing", spacing);
  v("childControlWidth", childControlWidth);
  v("childControlHeight", childControlHeight);
  v("childForceExpandWidth", childForceExpandWidth);
  v("childForceExpandHeight", childForceExpandHeight);
  v("reverseArrangement", reverseArrangement);
}

// RunLayout compares this hash, so a setting left out could change without the children being
// placed again.
void LinearLayoutGroup::AddSettings(LayoutSignature& s) const {
  LayoutGroup::AddSettings(s);
  s.Add(spacing);
  s.Add(childControlWidth);
  s.Add(childControlHeight);
  s.Add(childForceExpandWidth);
  s.Add(childForceExpandHeight);
  s.Add(reverseArrangement);
}

float LinearLayoutGroup::Spacing() const {
  return std::isfinite(spacing) ? spacing : 0.0f;
}

AxisSizes LinearLayoutGroup::ChildSizes(RectTransform& child, int axis) const {
  AxisSizes s;
  if (Controls(axis)) {
    s = LayoutSizesOf(child.GetGameObject(), axis);
  } else {
    // A child the group does not size asks for exactly the size it has.
    s.min = s.preferred = axis == 0 ? child.Size().x : child.Size().y;
  }
  if (Expands(axis)) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

AxisSizes LinearLayoutGroup::ContentSizes(int axis) {
  const float pad = PaddingAlong(axis);
  AxisSizes total{pad, pad, 0.0f};
  const auto& children = LayoutChildren();
  for (RectTransform* child : children) {
    const AxisSizes s = ChildSizes(*child, axis);
    if (Across(axis)) {
      total.min = std::max(total.min, s.min + pad);
      total.preferred = std::max(total.preferred, s.preferred + pad);
      total.flexible = std::max(total.flexible, s.flexible);
    } else {
      total.min += s.min + Spacing();
      total.preferred += s.preferred + Spacing();
      total.flexible += s.flexible;
    }
  }
  if (!Across(axis) && !children.empty()) {
    // The loop adds a gap after each child, one too many. Children of 30 and 50 with spacing 10
    // and padding 5 + 5 come to 110, then 100.
    total.min -= Spacing();
    total.preferred -= Spacing();
  }
  // Negative spacing overlaps children and could otherwise pull the total below zero.
  total.min = std::max(total.min, 0.0f);
  total.preferred = std::max(total.preferred, total.min);
  return total;
}

void LinearLayoutGroup::ArrangeAxis(int axis) {
  RectTransform* own = OwnRect();
  if (own == nullptr) return;
  const float size = axis == 0 ? own->Size().x : own->Size().y;
  const AxisSizes totals = ContentSizes(axis);
  // ContentSizes gathered the children; the list stays valid until the next gathering.
  const auto& children = LayoutChildren();
  const size_t n = children.size();
  // Reversal changes only who takes each place: with three children, place 0 goes to child 2.
  auto at = [&](size_t i) -> RectTransform& { return *children[reverseArrangement ? n - 1 - i : i]; };
  const float alignment = AlignmentAlong(axis);

  if (Across(axis)) {
    const float inner = size - PaddingAlong(axis);
    for (size_t i = 0; i < n; ++i) {
      RectTransform& child = at(i);
      const AxisSizes s = ChildSizes(child, axis);
      // With inner 100, a child of min 20 and preferred 60 gets 60, or 100 if flexible. A min
      // above inner wins and overflows. The inner max keeps the upper bound from falling below the
      // lower, which std::clamp requires.
      const float room = std::clamp(inner, s.min, std::max(s.min, s.flexible > 0.0f ? size : s.preferred));
      const float start = StartOffset(axis, room);
      if (Controls(axis)) {
        SetChildAlongAxis(child, axis, start, room);
      } else {
        const float current = axis == 0 ? child.Size().x : child.Size().y;
        SetChildAlongAxis(child, axis, start + (room - current) * alignment);
      }
    }
    return;
  }

  float position = LeadingPadding(axis);
  float perFlexible = 0.0f;
  const float surplus = size - totals.preferred;
  if (surplus > 0.0f) {
    if (totals.flexible <= 0.0f) {
      // The totals include padding, but StartOffset subtracts it itself, so it is taken out first.
      position = StartOffset(axis, totals.preferred - PaddingAlong(axis));
    } else {
      perFlexible = surplus / totals.flexible;
    }
  }
  float towardsPreferred = 1.0f;
  if (totals.min != totals.preferred) {
    // Size 150 between min 100 and preferred 200 gives 0.5, so a child of 20 to 60 gets 40. The
    // check above avoids dividing by zero.
    towardsPreferred = Math::Clamp01((size - totals.min) / (totals.preferred - totals.min));
  }
  for (size_t i = 0; i < n; ++i) {
    RectTransform& child = at(i);
    const AxisSizes s = ChildSizes(child, axis);
    // The flexible share is non-zero only when the group exceeds its preferred total, and by then
    // every child has its full preferred size.
    const float length = s.min + (s.preferred - s.min) * towardsPreferred + s.flexible * perFlexible;
    if (Controls(axis)) {
      SetChildAlongAxis(child, axis, position, length);
    } else {
      const float current = axis == 0 ? child.Size().x : child.Size().y;
      // An uncontrolled child keeps its size and is aligned inside its slot.
      SetChildAlongAxis(child, axis, position + (length - current) * alignment);
    }
    position += length + Spacing();
  }
}

}  // namespace Engine::UI
