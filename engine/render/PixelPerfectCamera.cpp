/*
 * Keeps a camera's back-pointer to its pixel-perfect component in step with enabling; disabling
 * clears it only while it still points here.
 */
#include "engine/render/PixelPerfectCamera.h"

#include "engine/render/Camera.h"

namespace Engine {

void PixelPerfectCamera::OnEnable() {
  Camera* camera = GetComponent<Camera>();
  camera_ = camera;
  if (camera != nullptr) camera->pixelPerfect_ = this;
}

void PixelPerfectCamera::OnDisable() {
  if (Camera* camera = camera_.Get(); camera != nullptr && camera->pixelPerfect_ == this) camera->pixelPerfect_ = nullptr;
  camera_.Reset();
}

}  // namespace Engine
