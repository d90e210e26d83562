#pragma once
// A caster: it walks at the hero, now and then calls for help inside the
// arena, and between walks stops to charge a ring of shots whose first flies
// at the hero. The ring leaves on the charging animation's "WaveAttack"
// event; a charge whose animation never sends it (no animator, a clip
// without the event) fires as the charge ends, so a missing event never
// leaves a caster harmless. Its moves are a small state machine on game time
// stepped in its own Update; Die stops all of it and puts its shots away.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/enemies/EnemyShotsInFlight.h"
#include "game/enemies/EnemySummons.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/SimpleEnemyProjectileBehavior.h"
#include "game/services/pool/PoolComponent.h"

namespace Brannoch::Enemy {

class EnemyMagicWaveBehavior : public EnemyBehavior {
  ENGINE_COMPONENT(EnemyMagicWaveBehavior)

 public:
  static constexpr const char* POOL_NAME = "Magic Wave Projectile";
  static constexpr const char* WAVE_EVENT = "WaveAttack";
  static constexpr double AFTER_SUMMON = 0.3;  // game seconds between a summon and the next wait

  // Authored.
  Engine::Ref<Engine::GameObject> projectilePrefab;
  int32_t projectilesCount = 4;
  float attackCooldown = 3.0f;             // game seconds of walking, and again of charging
  Engine::Ref<Engine::Animator> animator;  // bool "Is Charging"; facing "MoveX"/"MoveY"
  bool enableSummon = true;
  EnemyType summonedEnemyType = EnemyType::Slime;
  int32_t summonedEnemyCount = 2;
  float summonCooldown = 6.0f;
  float warningDuration = 0.5f;

  enum class Move { Idle, Walking, Charging };

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void Play() override;
  // Stops every move and puts its shots and circles away: nothing it made
  // hurts after its death.
  void Die(bool flash) override;
  void Update() override;

  // The ring, now: ignored once it is dead or dying.
  void WaveAttack();

  Move CurrentMove() const { return move_; }
  size_t ShotsInFlight() const { return shots_.Count(); }
  bool IsSummoning() const { return summons_.IsPending(); }
  const Pool::PoolComponent<SimpleEnemyProjectileBehavior>* ProjectilePool() const { return pool_.get(); }

 private:
  double Now() const;
  void Enter(Move move, double from, double seconds);
  void StartWalk(double now);
  void StartCharge(double now);
  void EndCharge();
  void EnsurePool();
  void SetCharging(bool charging);

  Move move_ = Move::Idle;
  double moveEnds_ = 0.0;
  double lastSummonTime_ = 0.0;
  bool waveFired_ = false;  // this charge's ring has left
  bool warnedMissingEvent_ = false;
  std::unique_ptr<Pool::PoolComponent<SimpleEnemyProjectileBehavior>> pool_;
  EnemyShotsInFlight shots_;
  EnemySummons summons_;
};

}  // namespace Brannoch::Enemy
