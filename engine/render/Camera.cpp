#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/PixelPerfectCamera.h"

namespace Engine {

std::vector<Camera*> Camera::enabled_;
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
  enabled_.push_back(this);
  std::stable_sort(enabled_.begin(), enabled_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void Camera::OnDisable() { std::erase(enabled_, this); }

Camera* Camera::Main() { return enabled_.empty() ? nullptr : enabled_.front(); }

void Camera::SetScreenSize(int width, int height) {
  screenWidth_ = std::max(width, 1);
  screenHeight_ = std::max(height, 1);
}

float Camera::EffectiveSize() const {
  if (pixelPerfect_ != nullptr && pixelPerfect_->pixelsPerUnit > 0) {
    return static_cast<float>(screenHeight_) / (2.0f * static_cast<float>(pixelPerfect_->pixelsPerUnit));
  }
  return orthographicSize > 1e-4f ? orthographicSize : 1e-4f;  // a zero size must not divide by zero
}

Vec2 Camera::ViewCenter() const {
  Vec2 c = GetTransform().Position().XY();
  const float size = EffectiveSize();
  if (pixelSnap || pixelPerfect_ != nullptr) {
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
  const float sy = (view.YMax() - world.y) / view.height * static_cast<float>(screenHeight_);
  return {sx, sy};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
  const Rect view = ViewRect();
  return {view.x + screen.x / static_cast<float>(screenWidth_) * view.width,
          view.YMax() - screen.y / static_cast<float>(screenHeight_) * view.height};
}

bool Camera::IsVisibleByAny(const Rect& bounds) {
  for (const Camera* c : enabled_) {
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
  m[12] = -(2.0f * view.x + view.width) / view.width;
  m[13] = -(2.0f * view.y + view.height) / view.height;
  m[15] = 1.0f;
}

}  // namespace Engine
