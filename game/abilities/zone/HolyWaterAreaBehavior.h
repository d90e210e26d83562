#pragma once
// A thrown bottle of holy water and the pool it leaves. The bottle flies in
// an arc from half a unit above its landing point, turning as it goes; where
// it lands the pool appears and hurts every enemy standing within its reach
// at once and then every tick interval, until the area clears itself
// `duration` + `flyDuration` after the throw.
//
// The reach is the level's radius times the hero's size multiplier, the same
// factor the area is drawn at, so a bigger Size is a bigger pool in both
// senses. The pool's picture is one unit across and is scaled to the reach.
//
// Every timer is a count-down of game time run by Update, so a cleared or
// deactivated area has nothing left running into its next throw.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "game/abilities/AbilityType.h"
#include "game/enemies/EnemyBehavior.h"

namespace Brannoch::Abilities {

// What one level gives an area.
struct HolyAreaNumbers {
  float damageMultiplier = 1.0f;  // of the hero's damage, per tick
  float tickInterval = 0.5f;      // game seconds
  float radius = 1.5f;            // world units at a size multiplier of 1
  float duration = 4.0f;          // game seconds on the ground
  AbilityType source = AbilityType::HolyWater;
};

class HolyWaterAreaBehavior : public Engine::Behaviour {
  ENGINE_COMPONENT(HolyWaterAreaBehavior)

 public:
  static constexpr float START_HEIGHT = 0.5f;        // the throw starts this far above the landing point
  static constexpr float MIN_TICK_INTERVAL = 0.05f;  // a broken interval must not tick every frame

  // ---- authored ----
  Engine::Ref<Engine::Transform> bottleVisual;  // shown in flight
  Engine::Ref<Engine::Transform> puddleVisual;  // the pool's picture, one unit across
  Engine::Ref<Engine::ParticleSystem> puddleVFX;
  float bottleRotateSpeed = 900.0f;  // degrees per second
  float flyDuration = 0.4f;          // game seconds
  float arcHeight = 1.2f;            // world units above the straight line at the arc's top

  void Fields(Engine::FieldVisitor& v) override;
  void Update() override;
  void OnDisable() override;

  // Starts a throw onto `target` with `numbers`, drawn at `sizeMultiplier`.
  void Throw(Engine::Vec2 target, const HolyAreaNumbers& numbers, float sizeMultiplier);
  // Back to the pool: bottle and pool hidden, effect cleared, timers stopped.
  void Clear();
  // Same as Clear: what LiveProjectiles calls when the ability stops.
  void Stop() { Clear(); }

  // The damage's reach in world units.
  float Reach() const { return numbers_.radius * size_; }
  bool IsFlying() const { return flying_; }
  bool IsOnGround() const { return active_ && !flying_; }
  Engine::Vec2 Target() const { return target_; }
  const HolyAreaNumbers& Numbers() const { return numbers_; }
  // Where the bottle is `seconds` into a flight (the arc's shape).
  Engine::Vec2 FlightPoint(float seconds) const;

 protected:
  // The pool has just appeared where the bottle fell.
  virtual void OnLanded() {}
  // Runs every frame the area is on the ground, after its tick.
  virtual void GroundUpdate(float) {}

  // Shows the pool at the area's place, scaled to the reach, and ticks at once.
  void OpenPool(float life);
  void Tick();
  void SetScale(float scale);

  HolyAreaNumbers numbers_;
  float size_ = 1.0f;

 private:
  void Fly(float dt);
  void Land();

  Engine::Vec2 start_{};
  Engine::Vec2 target_{};
  float flyTimer_ = 0.0f;
  float lifeLeft_ = 0.0f;
  float tickLeft_ = 0.0f;
  bool flying_ = false;
  bool active_ = false;
};

}  // namespace Brannoch::Abilities
