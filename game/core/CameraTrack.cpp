/*
 * Turns an authored camera clip into a zoom on the camera of the director's own world.
 * CreateBehaviour copies the clip's size and easing into a behaviour, which captures the camera's
 * size once and then blends from it towards the target. The start, frame and end callbacks share
 * started_: until a camera has been captured, Apply does nothing and the later callbacks try the
 * capture again.
 */
#include "game/core/CameraTrack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/PixelPerfectCamera.h"
#include "engine/scene/World.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/core/CameraManager.h"
#include "game/services/easing/EasingFunctions.h"

namespace Brannoch {

namespace {

// The camera manager of the director's own world.
CameraManager* CameraOf(const Engine::ClipPlayback& playback) {
  if (playback.director == nullptr) return nullptr;
  Engine::World* world = playback.director->GetWorld();
  return world != nullptr ? world->Services().Get<CameraManager>() : nullptr;
}

}  // namespace

bool CameraTrack::Accepts(const Engine::TimelineClip& clip) const { return clip.TypeName() == CameraControl::TYPE_NAME; }

void CameraControl::Fields(Engine::FieldVisitor& v) {
  v("targetCameraSize", targetCameraSize);
  v("easingType", easingType);
}

void CameraControl::CheckFields(Engine::ReadContext& ctx) {
  // NaN fails the comparison and infinity fails isfinite, so both get the default along with zero
  // and negative sizes.
  if (targetCameraSize > 0.0f && std::isfinite(targetCameraSize)) return;
  char text[96];
  std::snprintf(text, sizeof text, "targetCameraSize %g must be above 0; using %g", static_cast<double>(targetCameraSize),
                static_cast<double>(DEFAULT_SIZE));
  ctx.Push("targetCameraSize");
  ctx.Problem(text);
  ctx.Pop();
  targetCameraSize = DEFAULT_SIZE;
}

std::unique_ptr<Engine::ClipBehaviour> CameraControl::CreateBehaviour(const Engine::TimelineTrack&) {
  auto behaviour = std::make_unique<CameraControlBehavior>();
  behaviour->TargetCameraSize = targetCameraSize;
  behaviour->Easing = easingType;
  return behaviour;
}

float CameraControlBehavior::Progress(double localTime, double length, Easing::EasingType easing) {
  // A clip of no length has nothing left to ease: it is at its end.
  const double linear = length > 0.0 ? localTime / length : 1.0;
  const float t = std::clamp(static_cast<float>(linear), 0.0f, 1.0f);
  // Clamped again because an easing curve may overshoot; the view is not carried past the target
  // size.
  return std::clamp(Easing::EasingFunctions::ApplyEasing(t, easing), 0.0f, 1.0f);
}

void CameraControlBehavior::OnClipStart(const Engine::ClipPlayback& playback) {
  // The director calls this again when it resumes inside the clip (after a
  // boss fight); taking the start size again then would make the zoom jump.
  if (started_) return;
  CameraManager* manager = CameraOf(playback);
  Engine::Camera* camera = manager != nullptr ? manager->MainCamera() : nullptr;
  if (camera == nullptr) return;
  // Set only once a camera is found, so ProcessFrame can retry the capture on later frames.
  started_ = true;
  startCameraSize_ = camera->orthographicSize;
  pixelPerfect_ = camera->PixelPerfect();
  if (Engine::PixelPerfectCamera* pixelPerfect = pixelPerfect_.Get()) {
    startPPU_ = pixelPerfect->pixelsPerUnit;
    const bool usable = startCameraSize_ > 0.0f && TargetCameraSize > 0.0f;
    // Pixels per unit vary inversely with size: 32 at size 5 becomes 32 / (10 / 5) = 16 at size
    // 10.
    targetPPU_ = usable ? Engine::Math::SaturatingToInt(static_cast<float>(startPPU_) / (TargetCameraSize / startCameraSize_))
                        : startPPU_;
    targetPPU_ = std::max(targetPPU_, 1);
  }
}

void CameraControlBehavior::ProcessFrame(const Engine::ClipPlayback& playback) {
  if (!started_) OnClipStart(playback);
  Apply(playback);
}

void CameraControlBehavior::OnClipEnd(const Engine::ClipPlayback& playback) {
  // With nothing captured yet, the start size must be taken before Apply changes it.
  if (!started_) OnClipStart(playback);
  Apply(playback);
  started_ = false;  // a replay of the clip starts from the size it finds then
}

void CameraControlBehavior::Apply(const Engine::ClipPlayback& playback) {
  if (!started_) return;  // no camera in this world
  const float t = Progress(playback.localTime, playback.length, Easing);
  if (Engine::PixelPerfectCamera* pixelPerfect = pixelPerfect_.Get()) {
    // Halfway from 32 to 16 this gives 32 + 0.5 * (16 - 32) = 24.
    pixelPerfect->pixelsPerUnit =
        std::max(1, startPPU_ + Engine::Math::SaturatingToInt(t * static_cast<float>(targetPPU_ - startPPU_)));
  }
  // Blending from the captured size, not the current one, keeps repeated calls from compounding:
  // halfway from 5 to 10 is 7.5 however often it runs.
  if (CameraManager* manager = CameraOf(playback)) {
    manager->SetSize(startCameraSize_ + t * (TargetCameraSize - startCameraSize_));
  }
}

}  // namespace Brannoch
