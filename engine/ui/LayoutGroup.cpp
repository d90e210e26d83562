/*
 * Holds the arithmetic that concrete groups share: gathering children, measuring padding, aligning
 * a block and writing a child's rect. Groups think in distances from the top-left corner, and
 * SetChildAlongAxis alone turns these into anchored positions, where y grows upwards.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Lookup.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void LayoutGroup::FieldsOfGroup(FieldVisitor& v) {
  v("padding", padding);
  v("childAlignment", childAlignment);
}

void LayoutGroup::AddSettings(LayoutSignature& s) const {
  s.Add(padding.left);
  s.Add(padding.bottom);
  s.Add(padding.right);
  s.Add(padding.top);
  s.Add(static_cast<int>(childAlignment));
}

RectTransform* LayoutGroup::OwnRect() {
  return Find<RectTransform>(GetGameObject());
}

// Refills and returns the same member vector, so a later call on this group changes what an
// earlier caller still holds.
const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() {
  children_.clear();
  for (Transform* child : GetGameObject().GetTransform().Children()) {
    GameObject& object = child->GetGameObject();
    if (IgnoresLayout(object)) continue;
    if (RectTransform* rect = Find<RectTransform>(object)) children_.push_back(rect);
  }
  return children_;
}

float LayoutGroup::PaddingAlong(int axis) const {
  return axis == 0 ? SaneSize(padding.left) + SaneSize(padding.right)
                   : SaneSize(padding.top) + SaneSize(padding.bottom);
}

float LayoutGroup::LeadingPadding(int axis) const {
  return SaneSize(axis == 0 ? padding.left : padding.top);
}

float LayoutGroup::AlignmentAlong(int axis) const {
  const int a = static_cast<int>(childAlignment);
  // Reads the anchor as row * 3 + column: value 5 gives column 2 and row 1, so 1.0 across and 0.5
  // down.
  return static_cast<float>(axis == 0 ? a % 3 : a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float size) {
  RectTransform* rect = OwnRect();
  const float available = rect != nullptr ? (axis == 0 ? rect->Size().x : rect->Size().y) : 0.0f;
  // `size` excludes padding. The surplus may be negative, and then a centred block spills over
  // both ends: 120 in 100 without padding starts at -10.
  const float surplus = available - size - PaddingAlong(axis);
  return LeadingPadding(axis) + surplus * AlignmentAlong(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
  if (size < 0.0f) size = axis == 0 ? child.Size().x : child.Size().y;
  // The other axis is read and written back unchanged, so width and height can be placed in
  // separate passes.
  Vec2 anchorMin = child.AnchorMin(), anchorMax = child.AnchorMax();
  Vec2 delta = child.SizeDelta(), anchored = child.AnchoredPosition();
  const Vec2 pivot = child.Pivot();
  // Anchored to the parent's top-left corner on this axis, so the size delta is the size.
  if (axis == 0) {
    anchorMin.x = anchorMax.x = 0.0f;
    delta.x = size;
    anchored.x = position + size * pivot.x;
  } else {
    anchorMin.y = anchorMax.y = 1.0f;
    delta.y = size;
    // Position 10, size 40 and pivot 0.5 give -30, the pivot's height relative to the top edge.
    anchored.y = -position - size * (1.0f - pivot.y);
  }
  child.SetAnchors(anchorMin, anchorMax);
  child.SetSizeDelta(delta);
  child.SetAnchoredPosition(anchored);
}

}  // namespace Engine::UI
