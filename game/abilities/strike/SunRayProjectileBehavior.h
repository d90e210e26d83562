#pragma once
// A sun ray: a shaft of focused light that latches onto an enemy and burns
// it in ticks, scorching every other enemy within its splash radius too,
// until its lifetime is spent. When its enemy dies it flies to the enemy
// nearest to it, or waits where it is until one turns up; the lifetime
// runs on all the while. The first tick burns at the moment it appears.
//
// It deals its damage itself (it has no contact). A ray keeps no hold on
// an enemy that has gone: the enemy's death is heard through its died
// event, and an enemy that left the field without dying (cleared for a
// boss, taken back by its pool) is noticed on the next frame.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"
#include "game/abilities/AbilityType.h"
#include "game/enemies/EnemyBehavior.h"

namespace Brannoch::Abilities {

class SunRayProjectileBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(SunRayProjectileBehavior)

 public:
  static constexpr float OFFSET_RADIUS = 0.075f;      // world units off the target's feet
  static constexpr double FIRST_TICK_AGO = 100000.0;  // seconds: the first tick is due at once
  // Where a ray with no target appears, from the hero's position.
  static constexpr Engine::Vec2 MISS_OFFSET{-1.0f, 1.0f};

  enum class Mode : uint8_t { Idle, Waiting, Chasing, Locked };

  // ---- authored ----
  Engine::Ref<Engine::Transform> splashArea;  // optional: a ring one unit across, scaled to the splash

  // ---- set by the ability at each spawn ----
  float Lifetime = 1.0f;         // game seconds
  float DamagePerSecond = 1.0f;  // multiplier of the hero's damage, on the locked target
  float DamageInterval = 1.0f;   // game seconds between ticks
  float AdditionalDamagePerSecond = 0.0f;
  float AdditionalDamageRadius = 0.0f;  // world units around the ray
  float Speed = 1.0f;                   // world units per second of a chase, before the multiplier
  AbilityType SourceAbility = AbilityType::SolarMagnifier;

  void Fields(Engine::FieldVisitor& v) override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Appears on `target` and latches on; with none, beside the hero, waiting.
  void Spawn(Enemy::EnemyBehavior* target);
  // Ends at once, without news: back to the pool.
  void Stop();

  Mode CurrentMode() const { return mode_; }
  Enemy::EnemyBehavior* Target() const { return target_.Get(); }
  bool IsTargetLocked() const { return mode_ == Mode::Locked; }
  Engine::Vec2 Position2D() const;
  // The game time at which the next tick falls due.
  double NextTickTime() const { return lastDamageTime_ + static_cast<double>(SafeInterval()); }

 private:
  void Step(float dt, double now);
  void Chase(Enemy::EnemyBehavior& target);
  void LockOn();
  void Wait();
  // The target is gone: the nearest other enemy is chased, or the ray waits.
  void Retarget();
  // The living enemy on the field nearest the ray, or null.
  Enemy::EnemyBehavior* NearestTarget() const;
  float SafeInterval() const;
  void OnTargetDied();
  void Subscribe(Enemy::EnemyBehavior& target);
  void Unsubscribe();
  bool TargetGone() const;
  void Tick(double now);
  void StandAt(Engine::Vec2 at);

  Mode mode_ = Mode::Idle;
  Engine::Ref<Enemy::EnemyBehavior> target_;
  Engine::EventHandle diedHandle_;
  double spawnTime_ = 0.0;
  double lastDamageTime_ = 0.0;
  Engine::Vec2 offset_{};
  // The chase, eased in from where it began towards the target's moving feet.
  Engine::Vec2 chaseFrom_{};
  float chaseElapsed_ = 0.0f;
  float chaseDuration_ = 0.0f;
  std::vector<Engine::Ref<Enemy::EnemyBehavior>> splashScratch_;
};

}  // namespace Brannoch::Abilities
