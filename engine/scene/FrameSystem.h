#pragma once
// An engine module that takes part in the frame: input, physics, timeline,
// animation, rendering, audio. The world calls every registered system at its
// phase, in registration order; see World::Frame for the whole sequence.
namespace Engine {

class World;

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  // Added to and removed from a world (also when the world dies first); a
  // system that serves game code registers itself in the world's services here.
  virtual void OnAttach(World& /*world*/) {}
  virtual void OnDetach(World& /*world*/) {}
  virtual void OnFrameBegin() {}              // events and input
  virtual void OnFixedStep(float /*dt*/) {}   // after FixedUpdate: physics step and trigger callbacks
  virtual void OnAfterRoutines() {}           // timeline evaluation
  virtual void OnLateUpdate() {}              // before the behaviours' LateUpdate (jobs complete in it)
  virtual void OnAfterLateUpdate() {}         // animation
  virtual void OnRender() {}
  virtual void OnFrameEnd() {}                // after destroys and scene activation
};

}  // namespace Engine
