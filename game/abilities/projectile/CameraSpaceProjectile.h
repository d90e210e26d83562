#pragma once
// A projectile that stays on screen: it flies straight and bounces off the
// edges of the view and of the field, whichever it reaches first, so it
// keeps sweeping the part of the world the player sees. An enemy touching
// it takes its contact damage (it is a ProjectileBehavior) and it flies on.
//
// A bounce reverses the component pointing out and pushes the projectile
// back inside along its new direction by the overshoot. The push divides by
// that component; a direction nearly along the edge would be pushed without
// bound (a NaN at 0), so below PUSH_EPSILON the push is skipped and the
// reversed direction alone brings it back.
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"
#include "game/player/ProjectileBehavior.h"

namespace Brannoch::Abilities {

class CameraSpaceProjectile : public ProjectileBehavior {
 public:
  static constexpr float PUSH_EPSILON = 0.001f;

  Engine::Vec3 Direction{0.0f, 1.0f, 0.0f};  // unit, z always 0
  float Speed = 1.0f;                        // world units per second, before the hero's multiplier

  void Update() override;
  // The world box the edge tests use.
  virtual Engine::Rect GetBounds() const = 0;
  // Ends the flight without news: back to the pool.
  virtual void Stop();

  // One frame's move and bounce (Update calls it with the frame time).
  void Move(float dt, float speedMultiplier);
};

}  // namespace Brannoch::Abilities
