#pragma once
// An eclipse ray: leaves the point where the hero stood at launch and
// spirals outwards, turning at its angular speed while its radius grows
// evenly to its full reach, reached exactly as its life ends. It hurts by
// contact and passes through what it hits.
#include <cstdint>

#include "engine/core/Fields.h"
#include "engine/math/Vector.h"
#include "game/player/ProjectileBehavior.h"

namespace Brannoch::Abilities {

class EclipseRayProjectileBehavior final : public ProjectileBehavior {
  ENGINE_COMPONENT(EclipseRayProjectileBehavior)

 public:
  float InitialRadius = 1.0f;       // world units, the reach before the size multiplier
  float ProjectileLifetime = 1.0f;  // game seconds before the duration multiplier
  float AngularSpeed = 90.0f;       // degrees per second before the speed multiplier

  void Update() override;

  // Starts the spiral around `center` at `startAngle` degrees from straight up;
  // its first step is taken in the frame of the launch.
  void Launch(Engine::Vec2 center, float startAngle);
  void Stop();
  // One step of the spiral (Update calls it with the frame time).
  void Advance(float dt);

  float Radius() const { return radius_; }
  float Reach() const { return reach_; }
  float Elapsed() const { return elapsed_; }
  float Duration() const { return duration_; }

 private:
  Engine::Vec2 center_{};
  float startAngle_ = 0.0f;
  float duration_ = 1.0f;
  float reach_ = 1.0f;
  float speedMultiplier_ = 1.0f;
  float radius_ = 0.0f;
  float elapsed_ = 0.0f;
  uint64_t steppedFrame_ = 0;  // the frame whose step was taken already
};

}  // namespace Brannoch::Abilities
