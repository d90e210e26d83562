#pragma once
// Pixel-perfect view for the camera on the same object: the view height
// follows from the screen height and `pixelsPerUnit` (how many screen pixels
// one world unit covers), and the view snaps to whole pixels. A camera zoom
// changes `pixelsPerUnit` rather than the camera's size while this is enabled.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace Engine {

class Camera;

class PixelPerfectCamera final : public Behaviour {
  ENGINE_COMPONENT(PixelPerfectCamera)

 public:
  int pixelsPerUnit = 64;

  void Fields(FieldVisitor& v) override { v("pixelsPerUnit", pixelsPerUnit); }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
  ~PixelPerfectCamera() override { OnDisable(); }

 private:
  Ref<Camera> camera_;  // weak: either may go first
};

}  // namespace Engine
