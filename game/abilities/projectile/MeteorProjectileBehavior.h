#pragma once
// A meteor: falls at its own speed from high above its impact point along
// its visuals' tilt, passing over every enemy on the way, and bursts on
// arrival, hurting every enemy within its explosion radius of the impact.
// The crater's particles play out for 2.5 s before it goes back to its pool.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/services/easing/IEasingCoroutine.h"

namespace Brannoch::Abilities {

class MeteorProjectileBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(MeteorProjectileBehavior)

 public:
  static constexpr float FINISH_DELAY = 2.5f;        // game seconds from the impact to the pool
  static constexpr float FALL_HEIGHT_FACTOR = 2.2f;  // times the camera's half height

  // ---- authored ----
  float speed = 4.0f;                      // world units per second, no multiplier
  Engine::Ref<Engine::Transform> visuals;  // its up axis is the way back up the fall
  Engine::Ref<Engine::ParticleSystem> explosionParticle;

  // ---- set by the ability at each launch ----
  float DamageMultiplier = 1.0f;
  float ExplosionRadius = 1.0f;  // world units

  void Fields(Engine::FieldVisitor& v) override;
  void OnDisable() override;

  // Starts the fall onto `impactPoint`.
  void Launch(Engine::Vec2 impactPoint);
  // Ends the fall without an impact: timers stopped, visuals back, to the pool.
  void Stop();

  Engine::Vec2 ImpactPoint() const { return impact_; }
  bool HasLanded() const { return landed_; }

 private:
  void Explode();
  void StopTimers();

  Easing::IEasingCoroutine fall_;
  Easing::IEasingCoroutine finish_;
  std::vector<Engine::Ref<Enemy::EnemyBehavior>> hitScratch_;
  Engine::Vec2 impact_{};
  bool landed_ = false;
};

}  // namespace Brannoch::Abilities
