/*
 * Turns a press and drag on a touch area into a stick value whose length stays between 0 and 1.
 * PointerDown puts the background under the finger, marks the stick as in use and runs Drag at
 * once. Drag measures the finger from the background's pivot, sets the value and moves the handle
 * to match. PointerUp and Disable both end in ResetJoystick, which restores the resting position
 * recorded by Start.
 */
#include "game/services/input/JoystickBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/DeviceInfo.h"
#include "game/services/input/InputManager.h"

namespace Brannoch::UI {

using Engine::Vec2;
using Engine::UI::RectTransform;


namespace {

// The point in the rect's own space (origin at its pivot); false when the
// rect's space collapses or the point is not a number.
bool ToLocal(RectTransform& rect, Vec2 screen, Vec2& local) {
  // The layout must be current before the transform is read, and a zero scale on either axis has
  // no inverse.
  rect.EnsureLayout();
  const Engine::Vec3 scale = rect.GetTransform().LossyScale();
  if (scale.x == 0.0f || scale.y == 0.0f) return false;
  local = rect.GetTransform().InverseTransformPoint(screen);
  return std::isfinite(local.x) && std::isfinite(local.y);
}

}  // namespace

void JoystickBehavior::Awake() { GetWorld()->Services().Register(*this); }

void JoystickBehavior::Start() {
  if (RectTransform* background = backgroundRectTransform.Get()) {
    // Drag divides by half the size in each direction, which is right only while the background's
    // local origin is its centre.
    background->SetPivot({0.5f, 0.5f});
    defaultAnchoredPosition_ = background->AnchoredPosition();
  }
  if (RectTransform* handle = handleRectTransform.Get()) {
    handle->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    handle->SetPivot({0.5f, 0.5f});
  }
  SetHandle({});
  if (auto* input = GetWorld()->Services().Get<Input::InputManager>()) input->RegisterJoystick(this);
}

void JoystickBehavior::OnDestroy() {
  GetWorld()->Services().Unregister(*this);
  Input::InputManager* input = GetWorld()->Services().Get<Input::InputManager>();
  // The input manager may already hold another stick, which must stay registered when this one
  // goes.
  if (input != nullptr && input->Joystick() == this) input->RemoveJoystick();
}

RectTransform* JoystickBehavior::Area() {
  if (RectTransform* area = baseRectTransform.Get()) return area;
  return GetGameObject().GetComponent<RectTransform>();
}

void JoystickBehavior::Enable() {
  // Without a touch interface, enabling ends as disabling, so the stick stays invisible and takes
  // no presses.
  if (!Engine::Device::UsesTouchInterface()) {
    Disable();
    return;
  }
  isEnabled_ = true;
  if (canvasGroup) canvasGroup->alpha = 1.0f;
}

void JoystickBehavior::Disable() {
  isEnabled_ = false;
  if (canvasGroup) canvasGroup->alpha = 0.0f;
  // Also ends a press in progress: with the in-use flag cleared, further Drag calls are ignored
  // until the next press.
  ResetJoystick();
}

void JoystickBehavior::ResetJoystick() {
  isBeingUsed_ = false;
  if (backgroundRectTransform) backgroundRectTransform->SetAnchoredPosition(defaultAnchoredPosition_);
  value_ = {};
  SetHandle({});
}

void JoystickBehavior::SetImagesAlpha(float alpha) {
  for (Engine::UI::Image* image : {backgroundImage.Get(), handleImage.Get()}) {
    if (image != nullptr) image->color.a = alpha;
  }
}

void JoystickBehavior::SetHandle(Vec2 position) {
  if (handleRectTransform) handleRectTransform->SetAnchoredPosition(position);
}

void JoystickBehavior::PointerDown(Vec2 screenPosition) {
  if (!Engine::Device::UsesTouchInterface() || !isEnabled_) return;
  RectTransform* area = Area();
  RectTransform* background = backgroundRectTransform.Get();
  if (area != nullptr && background != nullptr) {
    Vec2 local;
    Vec2 placed{0.0f, 0.0f};
    if (ToLocal(*area, screenPosition, local)) {
      const Vec2 size = area->Size();
      const Vec2 pivot = area->Pivot();
      const Vec2 anchor = background->AnchorMax();
      // The local point counts from the area's pivot, the anchored position from the background's
      // anchor, so the origin is shifted from one to the other. With width 1000, pivot 0.5, anchor
      // 0 and local x -200, the result is 500 - 200 - 0 = 300.
      placed = {pivot.x * size.x + local.x - anchor.x * size.x, pivot.y * size.y + local.y - anchor.y * size.y};
    }
    background->SetAnchoredPosition(placed);
  }
  isBeingUsed_ = true;
  // Listeners run before the first Drag, so they see the stick in use but not yet this press's
  // value. One that disables the stick here makes the Drag below do nothing.
  OnBeingUsed.Raise();
  Drag(screenPosition);
}

void JoystickBehavior::Drag(Vec2 screenPosition) {
  if (!isBeingUsed_) return;
  RectTransform* background = backgroundRectTransform.Get();
  Vec2 local;
  if (background == nullptr || !ToLocal(*background, screenPosition, local)) {
    value_ = {};
    SetHandle({});
    return;
  }
  const Vec2 size = background->Size();
  const float halfW = size.x / 2.0f, halfH = size.y / 2.0f;
  const Vec2 n{halfW > 0.0f ? local.x / halfW : 0.0f, halfH > 0.0f ? local.y / halfH : 0.0f};
  const float m = std::sqrt(n.x * n.x + n.y * n.y);
  if (m <= deadZone || m <= 0.00001f) {
    value_ = {};
  } else {
    // Rescales the range between dead zone and rim to 0..1, so the value grows from zero without a
    // jump. With dead zone 0.2, a distance of 0.6 gives 0.4 / 0.8 = 0.5, and a finger beyond the
    // rim counts as 1. A dead zone of 1 or more would divide by zero or less, hence the separate
    // case.
    float s = deadZone >= 1.0f ? 0.0f : (std::min(m, 1.0f) - deadZone) / (1.0f - deadZone);
    s = std::clamp(s, 0.0f, 1.0f);
    value_ = {n.x / m * s, n.y / m * s};
  }
  // The handle follows the value and not the finger, so it stops at the rim: half width 100, value
  // 0.5 and range 1 put it at 50.
  SetHandle({halfW * value_.x * handleRange, halfH * value_.y * handleRange});
}

void JoystickBehavior::PointerUp() {
  if (isBeingUsed_) ResetJoystick();
}

}  // namespace Brannoch::UI
