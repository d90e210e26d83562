#pragma once
// The black dragon, the grandest boss: a cycle of a fire breath that follows
// the hero with a lag, a sweep of fire turning through half a circle, wing
// charges along a growing red stripe that leave burning trails, and a
// burning ground that drops lava patches around the hero. Below half its
// health it turns fiercer once: more charges and lava, shorter rests, faster
// dashes, and (when authored) a call for help. Between attacks it walks at
// the hero like any enemy.
//
// The cycle is a small state machine stepped in its own Update on game time
// (a stopped game stops it). Two of its steps wait for the animation: the
// breath lasts as long as the breath clip, and the burning ground as long as
// the burning clip, whose events start and stop the lava. Each such wait is
// bounded, so a missing clip or a frozen animator cannot stall the fight.
// Die ends every part of it: the cycle, the lava, the shots in flight and
// the patches still announced; patches already burning burn out.
#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bosses/dragon/DragonLarvaVfxBehavior.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/enemies/EnemySummons.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/SimpleEnemyProjectileBehavior.h"
#include "game/services/pool/PoolComponent.h"

namespace Brannoch::Enemy {

class BlackDragonBehavior : public EnemyBehavior {
  ENGINE_COMPONENT(BlackDragonBehavior)

 public:
  static constexpr int FIRE_POOL_SIZE = 30;
  static constexpr int LAVA_POOL_SIZE = 10;
  static constexpr int CHARGE_FIRE_POOL_SIZE = 15;

  // ---- authored ----
  Engine::Vec2 fenceOffset{};  // margin kept from the fence while charging
  float phase2HpPercent = 0.5f;
  Engine::Ref<Engine::GameObject> fireProjectilePrefab;  // a SimpleEnemyProjectileBehavior template
  int32_t fireProjectilesPerShot = 7;
  float fireSpreadAngle = 45.0f;        // degrees
  float fireProjectileSpeed = 8.0f;     // units a second
  float fireProjectileLifeTime = 0.8f;  // seconds
  float fireBreathCooldown = 1.5f;      // seconds of walking after a breath
  float fireBreathInterval = 0.15f;     // seconds between a breath's volleys
  bool enableSweep = true;
  float sweepDuration = 1.4f;                        // seconds
  float sweepRotateSpeed = 120.0f;                   // degrees a second, counter-clockwise
  float sweepFireInterval = 0.25f;                   // seconds
  float sweepFireSpreadAngle = 60.0f;                // degrees
  Engine::Ref<Engine::SpriteRenderer> chargeSprite;  // sliced stripe, its length along its local up axis
  float chargeSpriteDistance = 2.0f;                 // the stripe's full length, units
  float chargeWarningDuration = 0.7f;                // seconds
  float chargeMovementDuration = 0.6f;               // seconds
  float chargeMovementSpeed = 9.0f;                  // units a second
  int32_t chargesCount = 2;
  Engine::Ref<Engine::GameObject> larvaPrefab;  // the lava patch, a DragonLarvaVfxBehavior template
  int32_t lavaCount = 4;
  float lavaLifetime = 4.0f;                          // seconds
  float lavaSpawnInterval = 0.25f;                    // seconds
  Engine::Ref<Engine::GameObject> chargeLarvaPrefab;  // the charge's fire trail, a DragonLarvaVfxBehavior template
  float chargeFireInterval = 0.2f;                    // seconds between two trail patches
  float chargeFireLifetime = 2.5f;                    // seconds
  float mouthOffset = 0.8f;                           // units from the body's centre where the breath leaves
  // Longest wait for an animation's end event before the cycle goes on without it.
  float animationWaitLimit = 4.0f;  // seconds
  // Help called once as phase 2 begins (none when the count is 0).
  EnemyType phase2SummonType = EnemyType::Slime;
  int32_t phase2SummonsCount = 0;
  float phase2SummonWarning = 0.8f;  // seconds the circles show before the help arrives

  // Where the cycle is.
  enum class Move {
    Idle,
    Starting,
    FireBreath,
    BreathTail,
    Cooldown,
    Sweep,
    SweepRest,
    ChargeWarning,
    ChargeDash,
    ChargeRest,
    BurningGround
  };

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Play() override;
  void Die(bool flash) override;
  void Update() override;
  void OnDisable() override;

  // ---- animation events (BlackDragonEventsHandler forwards the clip's) ----
  void OnFireBreathAnimStart() { fireBreathAnimFinished_ = false; }
  void OnFireBreathAnimEnd() { fireBreathAnimFinished_ = true; }
  // Starts dropping lava around the hero; ignored once the dragon is dead.
  void OnBurningGroundStart();
  void OnBurningGroundEnd();

  // One volley along `baseDirection` (a unit vector), spread evenly over `spreadDegrees`.
  void FireCone(Engine::Vec2 baseDirection);
  void FireConeSweep(Engine::Vec2 baseDirection);
  // The directions of a cone of `count` shots (nothing when count ≤ 0): from
  // −spread/2 to +spread/2 counter-clockwise of `baseDirection`, one shot
  // straight along it. Writes at most `out.size()`; returns how many.
  static int ConeDirections(Engine::Vec2 baseDirection, int32_t count, float spreadDegrees,
                            std::span<Engine::Vec2> out);

  // ---- state ----
  Move CurrentMove() const { return move_; }
  bool IsPhase2() const { return phase2_; }
  bool IsLavaRoutineRunning() const { return lavaRunning_; }
  int32_t ChargeIndex() const { return chargeIndex_; }
  Engine::Vec2 ChargeDirection() const { return chargeDirection_; }
  float BaseFireCooldown() const { return baseFireCooldown_; }
  Pool::PoolComponent<SimpleEnemyProjectileBehavior>* FirePool() const { return firePool_.get(); }
  Pool::PoolComponent<DragonLarvaVfxBehavior>* LavaPool() const { return lavaPool_.get(); }
  Pool::PoolComponent<DragonLarvaVfxBehavior>* ChargeFirePool() const { return chargeFirePool_.get(); }

 private:
  double Now() const;
  void Enter(Move move, double seconds);
  void StopEverything();
  void Face(Engine::Vec2 direction);
  void SetBool(int id, bool value);
  void PlaySound(int32_t hash);
  Engine::Vec2 Toward(Engine::Vec2 target) const;

  void StartCycle();
  void UpdatePhase();
  void BeginBreath();
  void StepBreath(float dt);
  void BeginSweep();
  void StepSweep(float dt);
  void BeginCharge();
  void StepChargeWarning(float dt);
  void StepChargeDash(float dt);
  void AfterCharges();
  void BeginBurningGround();
  void StepLava(double now);
  void StopLava();
  void FireVolley(Engine::Vec2 baseDirection, float spreadDegrees);
  void DropPatch(Pool::PoolComponent<DragonLarvaVfxBehavior>* pool, Engine::Vec2 at, float lifetime);
  void ShowBreathLane(Engine::Vec2 direction, float spreadDegrees);
  void ClearTelegraphs();
  void ClearUnlitPatches();
  void DisableFlyingShots();

  Move move_ = Move::Idle;
  double moveEnds_ = 0.0;  // game time the current wait ends
  bool phase2_ = false;

  float baseFireCooldown_ = 1.5f;
  int32_t baseCharges_ = 2;
  int32_t baseLava_ = 4;
  float baseChargeSpeed_ = 9.0f;

  // The breath and the sweep.
  bool fireBreathAnimFinished_ = false;
  float elapsed_ = 0.0f;
  float volleyTimer_ = 0.0f;
  Engine::Vec2 aim_{0.0f, -1.0f};

  // The charges.
  int32_t chargeIndex_ = 0;
  Engine::Vec2 chargeDirection_{0.0f, 1.0f};
  Engine::Vec2 stripeSize_{1.0f, 1.0f};
  float trailTimer_ = 0.0f;

  // The burning ground and its lava.
  bool burningAnimFinished_ = false;
  bool lavaRunning_ = false;
  int32_t lavaPlaced_ = 0;
  double nextLavaAt_ = 0.0;

  EnemySummons summons_;
  std::unique_ptr<Pool::PoolComponent<SimpleEnemyProjectileBehavior>> firePool_;
  std::unique_ptr<Pool::PoolComponent<DragonLarvaVfxBehavior>> lavaPool_;
  std::unique_ptr<Pool::PoolComponent<DragonLarvaVfxBehavior>> chargeFirePool_;
};

}  // namespace Brannoch::Enemy
