#pragma once
// One orb of the arcane orbs: it circles the hero until the ability fires
// it at an enemy; then it flies straight and ends on its first enemy (which
// takes its contact damage) or after FLIGHT_TIME seconds.
#include "engine/math/Vector.h"
#include "game/player/ProjectileBehavior.h"

namespace Brannoch::Abilities {

class ArcaneOrbProjectile final : public ProjectileBehavior {
  ENGINE_COMPONENT(ArcaneOrbProjectile)

 public:
  static constexpr float FLIGHT_TIME = 3.0f;  // game seconds

  void Update() override;
  void OnTriggerEnter2D(Engine::Collider2D& other) override;

  // Back on the ring, not fired.
  void Orbit();
  // Leaves the ring along `direction` (unit) at `speed` world units per second.
  void Fire(Engine::Vec2 direction, float speed);
  void Stop();

  bool IsOrbiting() const { return orbiting_; }
  bool IsFired() const { return fired_; }
  Engine::Vec2 Direction() const { return direction_; }

 private:
  Engine::Vec2 direction_{};
  float speed_ = 0.0f;
  float lifeTimer_ = 0.0f;
  bool orbiting_ = false;
  bool fired_ = false;
};

}  // namespace Brannoch::Abilities
