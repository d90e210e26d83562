#pragma once
// A blob of honey the queen wasp lobs at the hero: it arcs from her sting to
// where the hero stood, lands, and waits. Stepped on, it shakes for a second
// under a warning circle, then bursts and hurts the hero if still within
// its damage radius; a few seconds later it is gone. One nobody steps on
// stays until its owner dies and clears it.
#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/bosses/WarningCircleBehavior.h"
#include "game/services/easing/EasingCurve.h"
#include "game/services/easing/IEasingCoroutine.h"

namespace Brannoch::Enemy {

class HoneyMineBehavior : public Engine::Behaviour {
  ENGINE_COMPONENT(HoneyMineBehavior)

 public:
  // Its flight, seconds: growing from SPAWN_SCALE, and along its arc.
  static constexpr float GROW_DURATION = 0.3f;
  static constexpr float SPAWN_SCALE = 0.1f;
  static constexpr float FLIGHT_DURATION = 0.5f;
  static constexpr float BACK_FROM_START = 0.3f;  // world units behind the sting it starts
  // From the step to the burst, and from the burst to gone, seconds.
  static constexpr float SHAKE_DURATION = 1.0f;
  static constexpr float AFTER_BURST = 5.0f;
  // How wide the bot is told a mine on the ground is, world units.
  static constexpr float DANGER_WIDTH = 0.8f;

  // Authored.
  Engine::Ref<Engine::Animator> animator;  // triggers "Land" and "Shake"
  Engine::Ref<Engine::ParticleSystem> explosionParticle;
  Engine::Ref<Engine::Collider2D> mineCollider;  // the trigger the hero steps into; on its own object
  Easing::EasingCurve movementCurve;             // the flight's progress over its time
  float damageRadius = 1.0f;                     // world units from the mine to the hero's feet
  Engine::Ref<Engine::GameObject> blobObject;    // what is seen of it

  // Set by the thrower for each mine.
  float Damage = 0.0f;
  Engine::Event<HoneyMineBehavior*> onExploded;

  void Fields(Engine::FieldVisitor& v) override;
  void OnTriggerEnter2D(Engine::Collider2D& other) override;
  void OnDisable() override;

  // Thrown from `position` along `direction` (a unit vector), landing at `landing`.
  void Spawn(Engine::Vec2 position, Engine::Vec2 direction, Engine::Vec2 landing);
  // Away at once and ready to be thrown again.
  void Clear();
  // The point of the quadratic Bezier from p1 over `key` to p2 at t (clamped to 0..1).
  static Engine::Vec2 EvaluateQuadratic(Engine::Vec2 p1, Engine::Vec2 key, Engine::Vec2 p2, float t);

  bool IsShaking() const { return isShaking_; }
  bool HasLanded() const { return landed_; }
  bool HasBurst() const { return burst_; }

 private:
  void Burst();
  void ReleaseWarningCircle();
  void StopTimers();
  void MarkDanger(bool dangerous);

  bool isShaking_ = false;
  bool landed_ = false;
  bool burst_ = false;
  Easing::IEasingCoroutine timer_;
  Easing::IEasingCoroutine flight_;
  Easing::IEasingCoroutine growth_;
  Engine::Ref<WarningCircleBehavior> warningCircle_;
};

}  // namespace Brannoch::Enemy
