#pragma once
// The orthographic 2D camera: `orthographicSize` is half the view height in
// world units; the width follows the drawable's aspect. Cameras draw in
// `depth` order, each clearing to its background colour first (a negative
// depth camera draws first). IsVisible is a handful of comparisons against the
// view rectangle cached once per frame, cheap enough for every enemy to ask.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace Engine {

class PixelPerfectCamera;

class Camera final : public Behaviour {
  ENGINE_COMPONENT(Camera)

 public:
  float orthographicSize = 5.0f;
  Color backgroundColor{0.08f, 0.09f, 0.13f, 1.0f};
  bool clearColor = true;
  int depth = 0;
  // Snap the view to whole screen pixels, so sprites do not shimmer while it follows.
  bool pixelSnap = false;
  // Sorting layers drawn by height within an order (lower on screen in front): the field's walkers and props.
  std::vector<int> ySortedLayers;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // The camera that draws the current world (its lowest depth enabled one); null when none.
  static Camera* Main();
  // The current world's enabled cameras, lowest depth first.
  static const std::vector<Camera*>& AllEnabled();
  // The drawable size, set by the renderer each frame (and by tests).
  static void SetScreenSize(int width, int height);
  static int ScreenWidth() { return screenWidth_; }
  static int ScreenHeight() { return screenHeight_; }

  float Aspect() const { return static_cast<float>(screenWidth_) / static_cast<float>(screenHeight_); }
  // The half height in use: orthographicSize, or what a pixel-perfect component on the object makes it.
  float EffectiveSize() const;
  float HalfHeight() const { return EffectiveSize(); }
  float HalfWidth() const { return EffectiveSize() * Aspect(); }
  PixelPerfectCamera* PixelPerfect() const { return pixelPerfect_; }
  Vec2 ViewCenter() const;  // snapped when pixelSnap is on
  Rect ViewRect() const;

  // Screen pixels: origin at the top-left, y down.
  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 screen) const;
  // True when the bounds overlap the view.
  bool IsVisible(const Rect& bounds) const { return ViewRect().Overlaps(bounds); }
  // True when any enabled camera of the current world sees the bounds.
  static bool IsVisibleByAny(const Rect& bounds);
  // Column-major 4x4 view-projection matrix into clip space.
  void ViewProjection(float out[16]) const;

 private:
  friend class PixelPerfectCamera;
  PixelPerfectCamera* pixelPerfect_ = nullptr;
  std::vector<Camera*>* list_ = nullptr;  // its world's enabled cameras, once enabled
  static int screenWidth_;
  static int screenHeight_;
};

}  // namespace Engine
