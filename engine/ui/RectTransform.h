#pragma once
// The rectangle a UI element occupies inside its parent's rectangle. It sits
// beside the object's Transform and drives that Transform's local x/y: the
// anchors pick two points of the parent rect (a corner, the centre, or a
// stretched span), the size delta grows or shrinks the span, the pivot is the
// point of this rect that the anchored position places.
//
// Layout is lazy and cached: a rect is recomputed only when one of its own
// values changed or its parent's rect did (tracked by a version number), so a
// still window costs one comparison per element per frame.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace Engine::UI {

class RectTransform final : public Component {
  ENGINE_COMPONENT(RectTransform)

 public:
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);

  // Offsets of the rect's corners from their anchors (canvas units). Setting
  // one keeps the other corner where it is.
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Sets the size along one axis (0 = x, 1 = y) whatever the anchors are.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The rect in local space: its minimum corner relative to the pivot.
  Rect GetRect();
  Vec2 Size() { return {GetRect().width, GetRect().height}; }
  // World corners: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec2 out[4]);
  // Axis-aligned bounds of the world corners (screen pixels on an overlay canvas).
  Rect WorldBounds();
  // True when `worldPoint` lies inside the rect (exact for rotated rects).
  bool ContainsWorldPoint(Vec2 worldPoint);

  // Brings this rect and its parents up to date; cheap when nothing changed.
  void EnsureLayout();
  // The same for a top-down walk that has just brought `parent` (this rect's
  // ParentRect()) up to date: no climb to the root.
  void EnsureLayoutBelow(RectTransform* parent);
  // Grows whenever the computed rect changes; children compare it to notice.
  uint64_t LayoutVersion() const { return version_; }
  // How many times any rect was really recomputed (for tests and benchmarks).
  static uint64_t RecomputeCount();

  // The nearest RectTransform above (null for the root of a UI tree).
  RectTransform* ParentRect() const;

  void Fields(FieldVisitor& v) override;

 private:
  void MarkDirty() { dirty_ = true; }
  void Recompute(RectTransform* parent);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_;
  Vec2 sizeDelta_{100.0f, 100.0f};

  bool dirty_ = true;
  Rect rect_;
  uint64_t version_ = 1;
  uint64_t parentVersionSeen_ = 0;
  ObjectId parentSeen_;
};

}  // namespace Engine::UI
