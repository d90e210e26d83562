#pragma once
// A recoiler blade: spirals out from where it was thrown, turning at its
// angular speed while its radius grows to its reach over its lifetime,
// fastest when it points straight up or down and at half that rate
// sideways. It passes through what it hits.
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"
#include "game/player/ProjectileBehavior.h"

namespace Brannoch::Abilities {

class RecoilerProjectileBehavior final : public ProjectileBehavior {
  ENGINE_COMPONENT(RecoilerProjectileBehavior)

 public:
  float ProjectileTravelDistance = 1.0f;  // world units, the reach before the size multiplier
  float ProjectileLifetime = 1.0f;        // game seconds before the duration multiplier
  float Size = 1.0f;
  float AngularSpeed = 360.0f;  // degrees per second before the speed multiplier

  void Update() override;

  void Launch(Engine::Vec2 center, float startAngle);
  void Stop();
  // One frame of the spiral (Update calls it with the frame time).
  void Advance(float dt);

  float Radius() const { return radius_; }
  float Angle() const { return angle_; }

 private:
  Engine::Vec2 center_{};
  float startAngle_ = 0.0f;
  float angle_ = 0.0f;
  float duration_ = 1.0f;
  float reach_ = 1.0f;
  float speedMultiplier_ = 1.0f;
  float radius_ = 0.0f;
  float elapsed_ = 0.0f;
  bool firstFrame_ = true;
};

}  // namespace Brannoch::Abilities
