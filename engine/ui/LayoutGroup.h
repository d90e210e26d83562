#pragma once
// Places the children of a rect by rule instead of by their own anchors: in
// a column, a row or a grid (the concrete groups), inside a padding, lined
// up by `childAlignment` where they leave room. A child that is inactive or
// marked to ignore layout keeps its own rect and takes no place.
//
// A group also tells its parent what it needs (LayoutSizesOf), so groups
// nest and a ContentSizeFitter can size a rect to its children. Placing is
// lazy like the rect layout: the UI walk runs it only when a child comes,
// goes, turns on or off, or asks for another size, or the group's own size
// changes (see LayoutPass).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutSizes.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace Engine::UI {

class RectTransform;

class LayoutGroup : public Behaviour {
 public:
  RectPadding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // What this group asks of its parent along `axis` (0 = width, 1 = height).
  virtual AxisSizes ContentSizes(int axis) = 0;
  // Sets the children's size and place along `axis`; width before height,
  // since a wrapped text's height follows from its width.
  virtual void ArrangeAxis(int axis) = 0;
  // Adds the authored settings, so changing one places the children again.
  virtual void AddSettings(LayoutSignature& s) const;

  // The children that take part, in sibling order, gathered afresh.
  const std::vector<RectTransform*>& LayoutChildren();
  // Signature of the inputs when this group last placed its children (LayoutPass).
  uint64_t placedSignature = 0;
  bool hasPlaced = false;

  void FieldsOfGroup(FieldVisitor& v);

 protected:
  float PaddingAlong(int axis) const;
  // Padding before the first child along `axis`: left, or top (children run downwards).
  float LeadingPadding(int axis) const;
  // 0 start, 0.5 middle, 1 end of `axis` (x: left to right, y: top to bottom).
  float AlignmentAlong(int axis) const;
  // Where a block `size` long starts along `axis` once the alignment places it.
  float StartOffset(int axis, float size);
  // Puts `child` at `position` from this rect's top-left along `axis`, `size`
  // long; a negative size keeps the child's present size.
  void SetChildAlongAxis(RectTransform& child, int axis, float position, float size = -1.0f);
  RectTransform* OwnRect();

 private:
  std::vector<RectTransform*> children_;  // reused, so a steady frame does not allocate
};

}  // namespace Engine::UI
