#pragma once
// One swing of a slash weapon: a short-lived area that hurts what it touches
// during its first HURT_DURATION seconds only (its collider then goes off),
// stays on screen for `duration`, tells its weapon it is done and goes back
// to its pool. A hit deals the hero's damage x DamageMultiplier through the
// enemy's contact handler, as every player projectile does.
//
// Its two timers belong to this use of the slash: whatever deactivates it
// (Disable, its weapon's Clear, the pool) stops them, so a slash handed out
// again never hears the previous use's timers.
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/physics/Collider2D.h"
#include "game/player/ProjectileBehavior.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/easing/IEasingCoroutine.h"

namespace Brannoch {

class SwordSlashBehavior : public ProjectileBehavior {
  ENGINE_COMPONENT(SwordSlashBehavior)

 public:
  static constexpr float HURT_DURATION = 0.1f;  // game seconds

  // ---- authored ----
  Engine::Ref<Engine::Collider2D> slashCollider;
  float duration = 0.3f;  // game seconds on screen

  float Size = 1.0f;  // set by the weapon before Init; x the hero's size multiplier

  void Fields(Engine::FieldVisitor& v) override {
    ProjectileBehavior::Fields(v);
    v("slashCollider", slashCollider);
    v("duration", duration);
  }

  // A fresh swing: effects cleared, scaled, collider on, timers started.
  void Init() override;
  // Stops the timers, deactivates the slash and turns its collider back on for the next use.
  void Disable();
  void OnDisable() override;

  bool IsHurting() const;

  // Raised once per swing, when its duration is over (not when it is swept away).
  Engine::Event<SwordSlashBehavior*> onFinished;

 private:
  void StopTimers();
  void Finish();

  Easing::IEasingCoroutine hurtTimer_;
  Easing::IEasingCoroutine finishTimer_;
};

}  // namespace Brannoch
