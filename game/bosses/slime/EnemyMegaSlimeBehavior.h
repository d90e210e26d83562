#pragma once
// The mega slime: a few waves of sky swords, a walk, a few waves of slimes
// called up inside the arena, another walk, and round again. Its "Charge"
// animation throws each sword wave (the SwordsAttack event); a dead slime
// throws nothing, and its death takes back every sword still in the air and
// every summon still on the ground.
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
#include "game/enemies/EnemySummons.h"
#include "game/enemies/EnemyType.h"
#include "game/services/easing/IEasingCoroutine.h"

namespace Engine {
class Animator;
class ParticleSystem;
}  // namespace Engine

namespace Brannoch::Enemy {

class EnemyMegaSlimeBehavior : public EnemyBehavior {
  ENGINE_COMPONENT(EnemyMegaSlimeBehavior)

 public:
  // Authored.
  Engine::Ref<Engine::Animator> animator;  // triggers "Spawn" and "Charge"
  Engine::Ref<Engine::GameObject> swordProjectilePrefab;
  int32_t swordsWavesCount = 3;
  float durationBetweenSwordWaves = 1.0f;
  float swordDamage = 10.0f;
  std::vector<Engine::Ref<Engine::Transform>> swordSpawnPoints;  // in throwing order
  float movingDuration = 3.0f;
  EnemyType spawnedEnemyType = EnemyType::Slime;
  int32_t spawningWavesCount = 0;
  int32_t spawnedEnemiesCount = 0;
  float durationBetweenSpawning = 1.0f;
  float durationBetweenWarningAndSpawning = 0.5f;
  Engine::Ref<Engine::ParticleSystem> spawningParticle;

  // What its loop is doing.
  enum class Step { Idle, Swords, FirstWalk, Summons, SecondWalk };

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void Play() override;
  // Stops the loop, takes back its swords and summons, resets its animator.
  void Die(bool flash) override;

  // Throws a sword wave (the Charge animation's event calls it); nothing once dead.
  void SwordsAttack();

  Step CurrentStep() const { return step_; }
  const SkySwordVolley& Swords() const { return swords_; }
  // The summons whose circles are on the ground now.
  int32_t PendingSummons() const;

 private:
  Engine::Routine Loop();
  void Summon();
  void StopEverything();

  Engine::RoutineHandle loop_;
  Step step_ = Step::Idle;
  SkySwordVolley swords_;
  // One per summon on the ground: each keeps its own circles, so a summon
  // begun before the last one arrived neither steals nor strands them.
  std::vector<std::unique_ptr<EnemySummons>> summons_;
  Easing::IEasingCoroutine particleStop_;
};

// On the animated child: passes the Charge animation's event on.
class MegaSlimeEventsHandler : public Engine::Behaviour {
  ENGINE_COMPONENT(MegaSlimeEventsHandler)

 public:
  Engine::Ref<EnemyMegaSlimeBehavior> megaSlime;

  void Fields(Engine::FieldVisitor& v) override { v("megaSlime", megaSlime); }
  void Awake() override;
  void OnDestroy() override;
  void SwordsAttack();
};

}  // namespace Brannoch::Enemy
