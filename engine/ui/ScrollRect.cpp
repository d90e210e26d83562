/*
 * Moves a content rect inside a viewport by writing its anchored position. Drag, wheel and focus
 * requests each propose a position, CalculateOffset says how far that lies outside the bounds, and
 * SetContentPosition applies the result on the enabled axes. LateUpdate does the motion over time:
 * during a drag it measures the content's speed, and after the release it uses that speed for the
 * glide or the spring back. Bounds are compared in the viewport's local space, where y grows
 * upward, so the start of a list is at YMax.
 */
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Lookup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

namespace {

// Past the edge the content follows the finger less and less.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // The result grows with the over-drag but stays below viewSize: in a view of 100, dragging 100
  // past the edge shows about 35.
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring, stable at any frame time.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) without leaving the range 0 to 1, which keeps long frames from blowing
  // up. From 100 towards 0 with no speed, smoothTime 0.1 and dt 0.05, x is 1, e about 0.37 and the
  // result about 74.
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float result = target + (change + temp) * e;
  // True when the step reached past the target from either side; it then stops exactly there with
  // no speed left.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = 0.0f;
  }
  return result;
}

}  // namespace

void ScrollRect::Fields(FieldVisitor& v) {
  v("content", content);
  v("viewport", viewport);
  v("horizontal", horizontal);
  v("vertical", vertical);
  v("movementType", movementType);
  v("elasticity", elasticity);
  v("inertia", inertia);
  v("decelerationRate", decelerationRate);
  v("scrollSensitivity", scrollSensitivity);
  v("focusPadding", focusPadding);
}

RectTransform* ScrollRect::Viewport() const {
  // An assigned viewport wins; otherwise the rect on this object is used, and the result is null
  // if there is none.
  if (RectTransform* v = viewport.Get()) return v;
  return Find<RectTransform>(GetGameObject());
}

Rect ScrollRect::ContentBoundsInViewport() const {
  RectTransform* c = content.Get();
  RectTransform* view = Viewport();
  if (c == nullptr || view == nullptr) return {};
  Vec2 corners[4];
  c->GetWorldCorners(corners);
  const Transform& vt = view->GetTransform();
  // All four corners are converted, since a rotation between content and viewport can make any of
  // them the extreme one.
  Vec2 lo = vt.InverseTransformPoint(corners[0]), hi = lo;
  for (int i = 1; i < 4; ++i) {
    const Vec2 p = vt.InverseTransformPoint(corners[i]);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float ScrollRect::UnitsPerPixel() const {
  RectTransform* view = Viewport();
  if (view == nullptr) return 1.0f;
  const float scale = view->GetTransform().LossyScale().x;
  // On a canvas scaled by 2 this is 0.5, so a 30 pixel drag moves the content 15 units. A scale
  // near zero falls back to 1 to avoid a huge factor.
  return std::abs(scale) > 1e-6f ? 1.0f / scale : 1.0f;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  RectTransform* view = Viewport();
  if (view == nullptr || !content) return offset;
  const Rect v = view->GetRect();
  Rect b = ContentBoundsInViewport();
  // The delta is an anchored position change added straight to viewport coordinates, so the
  // content's parent is expected to share the viewport's scale and rotation.
  b.x += delta.x;
  b.y += delta.y;
  if (horizontal) {
    if (b.width <= v.width) {
      offset.x = v.x - b.x;  // a short row sits at the left
    } else if (b.x > v.x) {
      offset.x = v.x - b.x;
    } else if (b.XMax() < v.XMax()) {
      offset.x = v.XMax() - b.XMax();
    }
  }
  if (vertical) {
    if (b.height <= v.height) {
      offset.y = v.YMax() - b.YMax();  // a short list sits at the top
    } else if (b.YMax() < v.YMax()) {
      // With the viewport top at 100 and the content top pulled down to 70, the offset is +30,
      // which closes the gap. Content that covers the viewport on both sides gets 0.
      offset.y = v.YMax() - b.YMax();
    } else if (b.y > v.y) {
      offset.y = v.y - b.y;
    }
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
  RectTransform* c = content.Get();
  if (c == nullptr) return;
  const Vec2 current = c->AnchoredPosition();
  // An axis that is switched off keeps its current value, so callers may compute both axes freely.
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  c->SetAnchoredPosition(position);
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
  RectTransform* c = content.Get();
  if (c == nullptr) return;
  dragging_ = true;
  // Taking hold of a gliding list stops it at once.
  velocity_ = {};
  dragStartContent_ = c->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* c = content.Get();
  if (!dragging_ || c == nullptr) return;
  // Measured from the press and added to the starting position instead of summing up event deltas,
  // so the rubber band's resistance does not build up from event to event.
  const Vec2 pointerDelta = (data.position - data.pressPosition) * UnitsPerPixel();
  Vec2 position = dragStartContent_ + pointerDelta;
  const Vec2 offset = CalculateOffset(position - c->AnchoredPosition());
  // Adding the offset puts the content exactly on its edge; the elastic case then lets it out
  // again by the damped amount. The offset points inward, hence the subtraction below.
  position += offset;
  if (movementType == MovementType::Elastic) {
    const Rect v = Viewport()->GetRect();
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, v.width);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, v.height);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
  RectTransform* c = content.Get();
  if (c == nullptr) return;
  // Wheel and stick up show what lies above: the content moves down.
  Vec2 delta = data.fromStick ? data.scrollDelta : data.scrollDelta * scrollSensitivity;
  if (vertical && !horizontal && delta.y == 0.0f) delta.y = delta.x;  // a sideways wheel still scrolls a column
  Vec2 position = c->AnchoredPosition() + Vec2{-delta.x, -delta.y};
  // Elastic lists are held to their bounds here too, so the wheel never stretches them and leaves
  // nothing for the spring to pull back.
  if (movementType != MovementType::Unrestricted) position += CalculateOffset(position - c->AnchoredPosition());
  velocity_ = {};
  SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (c == nullptr) return;
  const float dt = Time::UnscaledDeltaTime();
  // A frame without time is skipped; the drag branch below divides by dt.
  if (dt <= 0.0f) return;
  Vec2 position = c->AnchoredPosition();
  if (!dragging_) {
    const Vec2 offset = CalculateOffset({0, 0});
    float* axes[2] = {&position.x, &position.y};
    float* speeds[2] = {&velocity_.x, &velocity_.y};
    const float offsets[2] = {offset.x, offset.y};
    for (int axis = 0; axis < 2; ++axis) {
      float& p = *axes[axis];
      float& speed = *speeds[axis];
      if (movementType == MovementType::Elastic && offsets[axis] != 0.0f) {
        // The spring starts from the speed left by the drag or glide, so a flick past the edge
        // turns round smoothly.
        p = SmoothDamp(p, p + offsets[axis], speed, elasticity, dt);
        if (std::abs(speed) < 1.0f) speed = 0.0f;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135, a
        // speed of 1000 is 135 after one second however many frames that took.
        speed *= std::pow(Math::Clamp01(decelerationRate), dt);
        if (std::abs(speed) < 1.0f) speed = 0.0f;
        p += speed * dt;
      } else {
        speed = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->AnchoredPosition());
    SetContentPosition(position);
  } else if (inertia && hasPrevious_) {
    const Vec2 frameVelocity = (position - previousPosition_) / dt;
    // Blends in about a sixth of the newest speed at 60 frames per second, so one uneven frame
    // before the release does not decide the flick. From 0.1 seconds on, the new value replaces
    // the old one.
    velocity_ = Vec2::Lerp(velocity_, frameVelocity, std::min(1.0f, dt * 10.0f));
  }
  // Read back after the move, so it holds the position really applied, including axes that were
  // held still.
  previousPosition_ = c->AnchoredPosition();
  hasPrevious_ = true;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
  // Without this, the first drag after enabling again could take the distance from an old position
  // as speed.
  hasPrevious_ = false;
}

float ScrollRect::VerticalNormalizedPosition() {
  RectTransform* view = Viewport();
  if (view == nullptr || !content) return 0.0f;
  const Rect v = view->GetRect();
  const Rect b = ContentBoundsInViewport();
  const float range = b.height - v.height;
  if (range <= 0.0f) return 0.0f;
  // With a viewport 200 high and content 500 high the range is 300; content whose top is 150 above
  // the viewport's gives 0.5.
  return Math::Clamp01((b.YMax() - v.YMax()) / range);
}

void ScrollRect::ScrollIntoView(RectTransform& child) {
  RectTransform* c = content.Get();
  RectTransform* view = Viewport();
  if (c == nullptr || view == nullptr || !child.GetTransform().IsChildOf(c->GetTransform())) return;
  const Rect v = view->GetRect();
  Vec2 corners[4];
  child.GetWorldCorners(corners);
  const Transform& vt = view->GetTransform();
  Vec2 lo = vt.InverseTransformPoint(corners[0]), hi = lo;
  for (int i = 1; i < 4; ++i) {
    const Vec2 p = vt.InverseTransformPoint(corners[i]);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  Vec2 shift;
  if (vertical) {
    if (hi.y > v.YMax() - focusPadding) {
      // With the viewport top at 100 and padding 8, a child reaching up to 120 gives 92 - 120 =
      // -28, so the content moves down by 28.
      shift.y = (v.YMax() - focusPadding) - hi.y;
    } else if (lo.y < v.y + focusPadding) {
      shift.y = (v.y + focusPadding) - lo.y;
    }
  }
  if (horizontal) {
    if (lo.x < v.x + focusPadding) {
      shift.x = (v.x + focusPadding) - lo.x;
    } else if (hi.x > v.XMax() - focusPadding) {
      shift.x = (v.XMax() - focusPadding) - hi.x;
    }
  }
  if (shift.x == 0.0f && shift.y == 0.0f) return;
  Vec2 position = c->AnchoredPosition() + shift;
  // The bounds win over the padding, so the first or last row may end up closer to the edge than
  // focusPadding.
  if (movementType != MovementType::Unrestricted) position += CalculateOffset(position - c->AnchoredPosition());
  // Any glide still running would carry the child out of view again.
  velocity_ = {};
  SetContentPosition(position);
}

void ScrollRect::ScrollIntoView(Selectable& selectable) {
  RectTransform* rect = selectable.Rect();
  if (rect == nullptr) return;
  for (Transform* t = selectable.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
    // The nearest enabled list takes the request and the walk ends there, even if the control is
    // not under that list's content; outer lists are not scrolled.
    if (ScrollRect* list = Find<ScrollRect>(t->GetGameObject()); list != nullptr && list->IsActiveAndEnabled()) {
      list->ScrollIntoView(*rect);
      return;
    }
  }
}

}  // namespace Engine::UI
