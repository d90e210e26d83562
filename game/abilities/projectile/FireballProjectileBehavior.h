#pragma once
// A fireball: flies straight along its up axis for its lifetime and bursts
// on the first enemy it touches or at the end of its way, hurting every
// enemy within its explosion radius. It deals its damage itself, once per
// launch however many enemies touch it in the same physics step, and goes
// back to its pool a second after the burst (the particles play out).
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/services/easing/IEasingCoroutine.h"

namespace Brannoch::Abilities {

class FireballProjectileBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(FireballProjectileBehavior)

 public:
  static constexpr float FINISH_DELAY = 1.0f;  // game seconds from the burst to the pool

  // ---- authored ----
  Engine::Ref<Engine::GameObject> visuals;
  Engine::Ref<Engine::Collider2D> fireballCollider;
  Engine::Ref<Engine::ParticleSystem> explosionParticle;

  // ---- set by the ability at each launch ----
  float DamageMultiplier = 1.0f;
  float ExplosionRadius = 1.0f;  // world units, not scaled by size
  float Lifetime = 1.0f;         // seconds of flight before the multipliers
  float Speed = 1.0f;            // world units per second
  float Size = 1.0f;

  void Fields(Engine::FieldVisitor& v) override;
  void OnDisable() override;
  void OnTriggerEnter2D(Engine::Collider2D& other) override;

  // Starts the flight from where it stands along its up axis.
  void Launch();
  // Ends the flight without a burst: timers stopped, back to the pool.
  void Stop();

  bool HasExploded() const { return exploded_; }
  int ExplosionCount() const { return explosions_; }

 private:
  void Explode();
  void StopTimers();

  Easing::IEasingCoroutine flight_;
  Easing::IEasingCoroutine finish_;
  std::vector<Engine::Ref<Enemy::EnemyBehavior>> hitScratch_;
  bool exploded_ = false;
  int explosions_ = 0;  // over the object's whole life, for tests
};

}  // namespace Brannoch::Abilities
