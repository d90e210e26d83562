#pragma once
// The prince: waves of sky swords, then a long walk, and round again. Below
// half health each sword wave may also send a ring of masks out from him,
// at most once a cooldown. His "Charge" animation throws each sword wave
// (the SwordsAttack event); a dead prince throws nothing, and his death
// takes back every sword still in the air.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"
#include "game/bosses/slime/SkySwordVolley.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/enemies/SimpleEnemyProjectileBehavior.h"
#include "game/services/pool/PoolComponent.h"

namespace Engine {
class Animator;
}

namespace Brannoch::Enemy {

class PrinceTerronBehavior : public EnemyBehavior {
  ENGINE_COMPONENT(PrinceTerronBehavior)

 public:
  static constexpr int MASK_POOL_SIZE = 12;
  static constexpr float STAND_BEFORE_SWORDS = 0.2f;  // seconds

  // Authored.
  Engine::Ref<Engine::Animator> animator;  // bool "IsIdle", trigger "Charge"
  Engine::Ref<Engine::GameObject> maskProjectilePrefab;
  int32_t maskCount = 8;
  float maskSpeed = 6.0f;
  float maskLifetime = 1.5f;
  float maskDamage = 0.6f;
  float maskCooldown = 3.0f;
  Engine::Ref<Engine::GameObject> swordProjectilePrefab;
  int32_t swordsWavesCount = 3;
  float durationBetweenSwordWaves = 1.0f;
  float swordDamage = 10.0f;
  std::vector<Engine::Ref<Engine::Transform>> swordSpawnPoints;  // in throwing order
  float movingDuration = 3.0f;
  float phase2HpPercent = 0.5f;  // share of MaxHP

  enum class Step { Idle, Standing, Swords, Walking };

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void Play() override;
  void Update() override;
  // Stops the loop, takes back his swords, resets his animator.
  void Die(bool flash) override;

  // Throws a sword wave (the Charge animation's event calls it); nothing once dead.
  void SwordsAttack();
  // The ring of masks, now, from his centre.
  void FireMasks();

  bool Phase2() const { return phase2_; }
  Step CurrentStep() const { return step_; }
  const SkySwordVolley& Swords() const { return swords_; }
  const Pool::PoolComponent<SimpleEnemyProjectileBehavior>* MaskPool() const { return maskPool_.get(); }

 private:
  Engine::Routine Loop();
  void SetMoving(bool moving);
  void StopEverything();

  SkySwordVolley swords_;
  std::unique_ptr<Pool::PoolComponent<SimpleEnemyProjectileBehavior>> maskPool_;
  bool phase2_ = false;
  double lastMaskTime_ = 0.0;
  bool masksFired_ = false;  // in this life: the first ring waits for no cooldown
  Step step_ = Step::Idle;
};

}  // namespace Brannoch::Enemy

// On the animated child: passes the Charge animation's event on.
class PrinceTerronEventsHandler : public Engine::Behaviour {
  ENGINE_COMPONENT(PrinceTerronEventsHandler)

 public:
  Engine::Ref<Brannoch::Enemy::PrinceTerronBehavior> boss;

  void Fields(Engine::FieldVisitor& v) override { v("boss", boss); }
  void Awake() override;
  void OnDestroy() override;
  void SwordsAttack();
};
