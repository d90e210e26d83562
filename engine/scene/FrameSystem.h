#pragma once
// An engine module that takes part in the frame: input, physics, timeline,
// animation, rendering, audio. The world calls every registered system at its
// phase, in registration order; see World::Frame for the whole sequence.
namespace Engine {

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void OnFrameBegin() {}              // events and input
  virtual void OnFixedStep(float /*dt*/) {}   // after FixedUpdate: physics step and trigger callbacks
  virtual void OnAfterRoutines() {}           // timeline evaluation
  virtual void OnLateUpdate() {}              // before the behaviours' LateUpdate (jobs complete in it)
  virtual void OnAfterLateUpdate() {}         // animation
  virtual void OnRender() {}
  virtual void OnFrameEnd() {}                // after destroys and scene activation
};

}  // namespace Engine
