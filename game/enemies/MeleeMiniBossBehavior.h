#pragma once
// A big brute: it walks up to the hero and strikes when close; kept at a
// distance it charges, a red stripe on the ground showing where, up to
// `maxChargeCount` times in a row until a strike (or coming close) gives its
// charges back; now and then it calls for help inside the arena.
//
// Its moves are a small state machine stepped in its own Update on game
// time, so a stopped game stops it, and Play and Die reset every part of it:
// a pooled brute killed mid-charge attacks again in its next life, and a
// dead one never lands a strike.
#include <cstdint>

#include "engine/core/Fields.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/enemies/EnemySummons.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/SecondPhase.h"

namespace Brannoch::Enemy {

class MeleeMiniBossBehavior : public EnemyBehavior {
  ENGINE_COMPONENT(MeleeMiniBossBehavior)

 public:
  // Authored.
  float meleeRange = 1.2f;
  float meleeCooldown = 1.0f;
  float meleeDamageMultiplier = 1.5f;
  Engine::Ref<Engine::SpriteRenderer> chargeSprite;  // the charge's warning stripe, its up axis along the dash
  Engine::Vec2 fenceOffset{};
  float chargeWarningDuration = 0.6f;
  float chargeDuration = 0.7f;
  float chargeSpeed = 7.0f;
  float chargeCooldown = 5.0f;
  float chargeDamageMultiplier = 3.0f;
  int32_t maxChargeCount = 2;
  bool enableSpawn = false;
  EnemyType spawnedEnemyType = EnemyType::Slime;
  int32_t spawnedEnemiesCount = 2;
  float spawnCooldown = 8.0f;
  float warningDuration = 0.5f;
  // Badly hurt, it walks faster and strikes, charges and calls for help more often.
  SecondPhase secondPhase;

  // What it is doing.
  enum class Move { Idle, Starting, Chasing, MeleeWindUp, Resting, ChargeWarning, Charging, Summoning };

  void Fields(Engine::FieldVisitor& v) override;
  // A dash of no speed or no length, a range of 0 or a cooldown of 0 cannot work.
  void CheckFields(Engine::ReadContext& ctx) override;
  void Play() override;
  // Stops every move: no strike, dash or summon lands after death.
  void Die(bool flash) override;
  void Update() override;
  // Put away or destroyed mid-charge, its lane is not left on the ground.
  void OnDisable() override;

  Move CurrentMove() const { return move_; }
  bool IsCharging() const { return isCharging_; }
  int32_t CurrentChargeCount() const { return currentChargeCount_; }
  bool InSecondPhase() const { return phase_.InSecondPhase(); }

 private:
  double Now() const;
  void Enter(Move move, double seconds);
  void Reset();
  void Face(Engine::Vec2 direction);
  void Choose(double now, Engine::Vec2 hero);
  void StrikeIfInReach(Engine::Vec2 hero);
  void StepCharge(float dt, Engine::Vec2 hero);
  void HurtHero(float multiplier);
  void ShowStripe(bool shown);

  Move move_ = Move::Idle;
  double moveEnds_ = 0.0;  // game time the current move's wait ends
  int32_t currentChargeCount_ = 0;
  double lastSpawnTime_ = 0.0;
  double lastMeleeTime_ = 0.0;
  double lastChargeTime_ = 0.0;
  bool isCharging_ = false;
  bool chargeLanded_ = false;  // this dash has hit the hero
  Engine::Vec2 chargeDirection_{0.0f, 1.0f};
  EnemySummons summons_;
  PhaseTracker phase_;
};

}  // namespace Brannoch::Enemy
