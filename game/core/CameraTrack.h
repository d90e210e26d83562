#pragma once
// The stage timeline's camera track: each CameraControl clip eases the view
// from whatever size it has when the clip starts to the clip's target size,
// and the size stays there after the clip, so a later clip starts from it.
// With a pixel-perfect component on the camera the zoom moves its pixels per
// unit instead, since that component decides the view height.
//
//   {"type": "CameraTrack", "clips": [{"type": "CameraControl", "start": 60, "duration": 4,
//     "fields": {"targetCameraSize": 7.5, "easingType": "SineInOut"}}]}
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/services/easing/EasingType.h"
#include "engine/render/PixelPerfectCamera.h"

namespace Brannoch {

class CameraTrack final : public Engine::TimelineTrack {
 public:
  static constexpr std::string_view TYPE_NAME = "CameraTrack";
  std::string_view TypeName() const override { return TYPE_NAME; }
  bool Accepts(const Engine::TimelineClip& clip) const override;
};

class CameraControl final : public Engine::TimelineClip {
 public:
  static constexpr std::string_view TYPE_NAME = "CameraControl";
  static constexpr float DEFAULT_SIZE = 10.0f;

  float targetCameraSize = DEFAULT_SIZE;  // half height (world units) at the clip's end, above 0
  Easing::EasingType easingType = Easing::EasingType::Linear;

  std::string_view TypeName() const override { return TYPE_NAME; }
  void Fields(Engine::FieldVisitor& v) override;
  // A size of 0 or less would divide by zero in the pixel-perfect zoom and
  // turn the view inside out: reported, and the default is used.
  void CheckFields(Engine::ReadContext& ctx) override;
  std::unique_ptr<Engine::ClipBehaviour> CreateBehaviour(const Engine::TimelineTrack& track) override;
};

// The run-time part of one camera clip.
class CameraControlBehavior final : public Engine::ClipBehaviour {
 public:
  float TargetCameraSize = CameraControl::DEFAULT_SIZE;
  Easing::EasingType Easing = Easing::EasingType::Linear;

  void OnClipStart(const Engine::ClipPlayback& playback) override;
  void ProcessFrame(const Engine::ClipPlayback& playback) override;
  // A frame that jumps past the clip's end still leaves the view at the target size.
  void OnClipEnd(const Engine::ClipPlayback& playback) override;

  // The eased progress at `localTime` of a clip `length` long, in [0, 1]. A
  // clip of no length is already done.
  static float Progress(double localTime, double length, Easing::EasingType easing);

 private:
  void Apply(const Engine::ClipPlayback& playback);

  float startCameraSize_ = 0.0f;
  Engine::Ref<Engine::PixelPerfectCamera> pixelPerfect_;
  int32_t startPPU_ = 0;
  int32_t targetPPU_ = 0;
  bool started_ = false;
};

}  // namespace Brannoch
