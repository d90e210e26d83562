/*
 * Turns anchors, pivot, anchored position and size delta into a cached local rect and the x/y of
 * the object's Transform. Setters only mark the rect dirty; the work waits until a getter calls
 * EnsureLayout, which settles the ancestors from the root down and then this rect. A parent does
 * not notify its children: a child compares the parent's version and id with the ones it saw last.
 */
#include "engine/ui/RectTransform.h"
#include "engine/ui/Lookup.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace Engine::UI {

namespace {
uint64_t g_recomputeCount = 0;
}

uint64_t RectTransform::RecomputeCount() { return g_recomputeCount; }

void RectTransform::Fields(FieldVisitor& v) {
  v("anchorMin", anchorMin_);
  v("anchorMax", anchorMax_);
  v("pivot", pivot_);
  v("anchoredPosition", anchoredPosition_);
  v("sizeDelta", sizeDelta_);
  // The visitor gets the fields by reference and may write them past the setters, so any visit
  // marks the rect dirty.
  MarkDirty();
}

void RectTransform::SetAnchorMin(Vec2 v) {
  // An unchanged value returns early, so code may set the same layout every frame without causing
  // a recompute.
  if (v == anchorMin_) return;
  anchorMin_ = v;
  MarkDirty();
}
void RectTransform::SetAnchorMax(Vec2 v) {
  if (v == anchorMax_) return;
  anchorMax_ = v;
  MarkDirty();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  SetAnchorMin(min);
  SetAnchorMax(max);
}
void RectTransform::SetPivot(Vec2 v) {
  if (v == pivot_) return;
  pivot_ = v;
  MarkDirty();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
  if (v == anchoredPosition_) return;
  anchoredPosition_ = v;
  MarkDirty();
}
void RectTransform::SetSizeDelta(Vec2 v) {
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  MarkDirty();
}

// offsetMin = anchoredPosition - sizeDelta * pivot
// offsetMax = anchoredPosition + sizeDelta * (1 - pivot)
Vec2 RectTransform::OffsetMin() const {
  return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}
Vec2 RectTransform::OffsetMax() const {
  return {anchoredPosition_.x + sizeDelta_.x * (1.0f - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1.0f - pivot_.y)};
}
// Reads the far corner before anything changes, then solves the two offset formulas for size and
// position. With pivot 0.5, a max of 100 and v = 20, the size becomes 80 and the position 60,
// which gives offsets 20 and 100 again.
void RectTransform::SetOffsetMin(Vec2 v) {
  const Vec2 max = OffsetMax();
  const Vec2 size = max - v;
  SetSizeDelta(size);
  SetAnchoredPosition({v.x + size.x * pivot_.x, v.y + size.y * pivot_.y});
}
void RectTransform::SetOffsetMax(Vec2 v) {
  const Vec2 min = OffsetMin();
  const Vec2 size = v - min;
  SetSizeDelta(size);
  SetAnchoredPosition({min.x + size.x * pivot_.x, min.y + size.y * pivot_.y});
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  RectTransform* parent = ParentRect();
  Vec2 parentSize;
  if (parent != nullptr) parentSize = parent->Size();
  Vec2 delta = sizeDelta_;
  if (axis == 0) {
    // The anchors already contribute their share of the parent, so the delta holds only the rest:
    // size 200 in an 800 wide parent with anchors 0 and 1 gives -600.
    delta.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  } else {
    delta.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  }
  SetSizeDelta(delta);
}

// Looks at the direct parent object only. If that has no RectTransform the result is null, and
// this rect is laid out as a root even when a rect exists further up.
RectTransform* RectTransform::ParentRect() const {
  Transform* parent = GetGameObject().GetTransform().Parent();
  return parent != nullptr ? Find<RectTransform>(parent->GetGameObject()) : nullptr;
}

void RectTransform::EnsureLayout() {
  RectTransform* parent = ParentRect();
  // The parent must be settled first, because Recompute reads its cached rect as it stands.
  if (parent != nullptr) parent->EnsureLayout();
  EnsureLayoutBelow(parent);
}

void RectTransform::EnsureLayoutBelow(RectTransform* parent) {
  uint64_t parentVersion = 0;
  ObjectId parentId;
  if (parent != nullptr) {
    parentVersion = parent->version_;
    parentId = parent->GetObjectId();
  }
  // The version alone would miss a move to another parent, since every rect starts counting at 1
  // and two parents can hold the same number; hence the id as well.
  if (!dirty_ && parentVersion == parentVersionSeen_ && parentId == parentSeen_) return;
  parentVersionSeen_ = parentVersion;
  parentSeen_ = parentId;
  Recompute(parent);
}

void RectTransform::Recompute(RectTransform* parent) {
  ++g_recomputeCount;
  dirty_ = false;
  // A root rect hangs from a zero-sized parent at the origin: its anchors do
  // nothing and the size delta is its size.
  Rect parentRect;
  if (parent != nullptr) parentRect = parent->rect_;
  const Vec2 aMin{parentRect.x + anchorMin_.x * parentRect.width, parentRect.y + anchorMin_.y * parentRect.height};
  const Vec2 aMax{parentRect.x + anchorMax_.x * parentRect.width, parentRect.y + anchorMax_.y * parentRect.height};
  // Anchors 0 and 1 in an 800 wide parent span 800, so a size delta of -20 gives 780; equal
  // anchors span 0 and the delta is the whole size.
  const Vec2 size = (aMax - aMin) + sizeDelta_;
  const Vec2 reference{aMin.x + (aMax.x - aMin.x) * pivot_.x, aMin.y + (aMax.y - aMin.y) * pivot_.y};
  const Vec2 local = reference + anchoredPosition_;
  const Rect rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  // A rect that only moved keeps its version: children are placed relative to this pivot, so they
  // follow through the Transform and need no recompute.
  if (!(rect == rect_)) {
    rect_ = rect;
    ++version_;
  }
  Transform& t = GetGameObject().GetTransform();
  const Vec3 current = t.LocalPosition();
  // Layout owns x and y only; z keeps whatever value it had.
  if (current.x != local.x || current.y != local.y) t.SetLocalPosition({local.x, local.y, current.z});
}

Rect RectTransform::GetRect() {
  EnsureLayout();
  return rect_;
}

void RectTransform::GetWorldCorners(Vec2 out[4]) {
  // GetRect comes before the Transform is used, because bringing the layout up to date may move
  // that Transform.
  const Rect r = GetRect();
  const Transform& t = GetGameObject().GetTransform();
  out[0] = t.TransformPoint({r.x, r.y});
  out[1] = t.TransformPoint({r.x, r.YMax()});
  out[2] = t.TransformPoint({r.XMax(), r.YMax()});
  out[3] = t.TransformPoint({r.XMax(), r.y});
}

Rect RectTransform::WorldBounds() {
  Vec2 c[4];
  GetWorldCorners(c);
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, c[i].x);
    maxX = std::max(maxX, c[i].x);
    minY = std::min(minY, c[i].y);
    maxY = std::max(maxY, c[i].y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ContainsWorldPoint(Vec2 worldPoint) {
  const Rect r = GetRect();
  const Vec2 local = GetGameObject().GetTransform().InverseTransformPoint(worldPoint);
  return r.Contains(local);
}

}  // namespace Engine::UI
