/*
 * Keeps each world's enabled cameras in a list sorted by depth and maps between world units and
 * screen pixels. EffectiveSize gives the half height, ViewCenter the possibly snapped centre, and
 * ViewRect joins them; both conversions, the visibility test and the matrix start from that
 * rectangle, so they agree. The screen size is shared by all cameras and has to be current before
 * any of these are asked.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/PixelPerfectCamera.h"
#include "engine/scene/WorldComponents.h"

namespace Engine {

int Camera::screenWidth_ = 1280;
int Camera::screenHeight_ = 720;

void Camera::Fields(FieldVisitor& v) {
  v("orthographicSize", orthographicSize);
  v("backgroundColor", backgroundColor);
  v("clearColor", clearColor);
  v("depth", depth);
  v("pixelSnap", pixelSnap);
  v("ySortedLayers", ySortedLayers);
}

void Camera::OnEnable() {
  World* world = GetWorld();
  if (world == nullptr) return;
  list_ = &WorldComponents<Camera>::For(*world);
  // Guards against a second entry, which would put the same camera in the list twice.
  if (std::find(list_->begin(), list_->end(), this) != list_->end()) return;
  list_->push_back(this);
  // Stable, so cameras of equal depth stay in the order they were enabled, and Main takes the
  // earliest.
  std::stable_sort(list_->begin(), list_->end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void Camera::OnDisable() {
  // Uses the list kept by OnEnable, so the camera leaves the one it joined whichever world is
  // current.
  if (list_ != nullptr) std::erase(*list_, this);
}

const std::vector<Camera*>& Camera::AllEnabled() { return WorldComponents<Camera>::OfCurrentWorld(); }

Camera* Camera::Main() {
  const std::vector<Camera*>& enabled = AllEnabled();
  return enabled.empty() ? nullptr : enabled.front();
}

void Camera::SetScreenSize(int width, int height) {
  // At least 1, because the sizes are divisors in Aspect and ScreenToWorld.
  screenWidth_ = std::max(width, 1);
  screenHeight_ = std::max(height, 1);
}

float Camera::EffectiveSize() const {
  if (pixelPerfect_ != nullptr && pixelPerfect_->pixelsPerUnit > 0) {
    // A screen 720 pixels high at 64 pixels per unit gives 720 / 128 = 5.625, and orthographicSize
    // is ignored.
    return static_cast<float>(screenHeight_) / (2.0f * static_cast<float>(pixelPerfect_->pixelsPerUnit));
  }
  return orthographicSize > 1e-4f ? orthographicSize : 1e-4f;  // a zero size must not divide by zero
}

Vec2 Camera::ViewCenter() const {
  Vec2 c = GetTransform().Position().XY();
  const float size = EffectiveSize();
  if (pixelSnap || pixelPerfect_ != nullptr) {
    // At height 720 and size 5 a unit is 72 pixels, so x = 1.01 (72.72 pixels) rounds to 73 / 72,
    // about 1.014.
    const float pixelsPerUnit = static_cast<float>(screenHeight_) / (2.0f * size);
    c.x = std::round(c.x * pixelsPerUnit) / pixelsPerUnit;
    c.y = std::round(c.y * pixelsPerUnit) / pixelsPerUnit;
  }
  return c;
}

Rect Camera::ViewRect() const {
  const Vec2 c = ViewCenter();
  const float hw = HalfWidth(), hh = HalfHeight();
  return {c.x - hw, c.y - hh, 2.0f * hw, 2.0f * hh};
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
  const Rect view = ViewRect();
  const float sx = (world.x - view.x) / view.width * static_cast<float>(screenWidth_);
  // Measured down from the top edge, as world y grows upwards and screen y downwards.
  const float sy = (view.YMax() - world.y) / view.height * static_cast<float>(screenHeight_);
  return {sx, sy};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
  const Rect view = ViewRect();
  return {view.x + screen.x / static_cast<float>(screenWidth_) * view.width,
          view.YMax() - screen.y / static_cast<float>(screenHeight_) * view.height};
}

bool Camera::IsVisibleByAny(const Rect& bounds) {
  for (const Camera* c : AllEnabled()) {
    if (c->IsVisible(bounds)) return true;
  }
  return false;
}

void Camera::ViewProjection(float m[16]) const {
  const Rect view = ViewRect();
  std::fill(m, m + 16, 0.0f);
  m[0] = 2.0f / view.width;
  m[5] = 2.0f / view.height;
  m[10] = 1.0f;
  // Moves the view's centre to 0. With x = 2 and width 4, m[0] is 0.5 and this is -2, so world 2
  // lands on -1 and world 6 on 1.
  m[12] = -(2.0f * view.x + view.width) / view.width;
  m[13] = -(2.0f * view.y + view.height) / view.height;
  m[15] = 1.0f;
}

}  // namespace Engine
