#pragma once
// Children one after another: across for HorizontalLayoutGroup, top to
// bottom for VerticalLayoutGroup, `spacing` apart (or in reverse order).
//
// With `childControlWidth`/`Height` the group sets the children's size on
// that axis from what they ask (min, preferred, flexible); without it they
// keep their own size and only move. `childForceExpandWidth`/`Height` hands
// every child a share of the space left over as if it were flexible. Along
// the run, a group too small for every preferred size shrinks the children
// from preferred towards min; space beyond the preferred sizes goes to the
// flexible children, or, when there are none, the run is placed by
// `childAlignment`. Across the run each child fills the inner size as far as
// its preferred size (all of it when flexible) and is aligned within it.
#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;

  AxisSizes ContentSizes(int axis) override;
  void ArrangeAxis(int axis) override;
  void AddSettings(LayoutSignature& s) const override;

 protected:
  explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}
  void FieldsOfLinear(FieldVisitor& v);

 private:
  AxisSizes ChildSizes(RectTransform& child, int axis) const;
  bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
  bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
  bool Across(int axis) const { return vertical_ != (axis == 1); }
  float Spacing() const;
  bool vertical_;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
  ENGINE_COMPONENT(HorizontalLayoutGroup)

 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
  void Fields(FieldVisitor& v) override { FieldsOfLinear(v); }
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
  ENGINE_COMPONENT(VerticalLayoutGroup)

 public:
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
  void Fields(FieldVisitor& v) override { FieldsOfLinear(v); }
};

}  // namespace Engine::UI
