#pragma once
// Advances every enabled animator once per frame, after the behaviours'
// LateUpdate, on scaled time (or real time for animators that ask for it).
#include <vector>

#include "engine/scene/FrameSystem.h"

namespace Engine {

class Animator;

class AnimationSystem final : public FrameSystem {
 public:
  void OnAfterLateUpdate() override;

 private:
  std::vector<Animator*> scratch_;  // events may enable or disable animators mid-loop
};

}  // namespace Engine
