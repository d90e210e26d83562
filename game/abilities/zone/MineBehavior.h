#pragma once
// A rune laid on the ground: it arms 0.2 s after it is set up and bursts the
// moment an enemy steps into its trigger, or when its lifetime runs out,
// hurting every enemy within its damage radius. It bursts once: several
// enemies entering in one physics step (each a contact of its own) find it
// already spent. It goes back to its pool a second after the burst, when
// the explosion has played.
//
// The trigger's local radius is the world reach divided by the mine's scale,
// so the reach stays what the level says however big the rune is drawn.
// Timers are count-downs of game time run by Update, so nothing of one
// placing runs into the next.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/abilities/AbilityType.h"
#include "game/enemies/EnemyBehavior.h"

namespace Brannoch::Abilities {

// What one level gives a mine.
struct MineNumbers {
  float damageMultiplier = 10.0f;  // of the hero's damage
  float damageRadius = 1.0f;       // world units, the hero's size multiplier included
  float triggerRadius = 1.0f;      // world units
  float scale = 1.0f;              // the mine's size x the hero's size multiplier
  float lifetime = 10.0f;          // game seconds before it bursts on its own
  AbilityType source = AbilityType::MagicRune;
};

class MineBehavior : public Engine::Behaviour {
 public:
  static constexpr float ARM_DELAY = 0.2f;     // game seconds before an enemy can set it off
  static constexpr float FINISH_DELAY = 1.0f;  // game seconds from the burst to the pool
  static constexpr float MIN_SCALE = 0.001f;   // a smaller scale would blow the trigger up without bound

  // ---- authored ----
  Engine::Ref<Engine::CircleCollider2D> mineTriggerCollider;
  Engine::Ref<Engine::GameObject> mineVisuals;
  Engine::Ref<Engine::ParticleSystem> explosionParticle;

  // ---- set at set-up ----
  float DamageMultiplier = 10.0f;
  float DamageRadius = 1.0f;

  void Fields(Engine::FieldVisitor& v) override;
  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter2D(Engine::Collider2D& other) override;

  // Lays the mine at `position` with `numbers`.
  void SetUp(Engine::Vec2 position, const MineNumbers& numbers);
  // Bursts now (once; later calls do nothing).
  void Explode();
  // Back to the pool without a burst.
  void Stop();

  bool IsArmed() const { return armed_; }
  bool HasExploded() const { return exploded_; }
  Engine::Vec2 Position2D() const;

 protected:
  // The burst has hurt the enemies around `at`; the trap adds its spikes.
  virtual void OnExploded(Engine::Vec2 at) { (void)at; }
  virtual int32_t ExplosionSound() const = 0;

 private:
  void SetTrigger(bool enabled);

  AbilityType source_ = AbilityType::MagicRune;
  float armLeft_ = 0.0f;
  float lifeLeft_ = 0.0f;
  float finishLeft_ = 0.0f;
  bool placed_ = false;
  bool armed_ = false;
  bool exploded_ = false;
};

}  // namespace Brannoch::Abilities
