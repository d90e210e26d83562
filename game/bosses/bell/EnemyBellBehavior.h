#pragma once
// The bell: a bullet-pattern boss. It drifts between random points of the
// arena and, a cooldown apart, rings through three patterns in turn: bombs
// that gather around it and are then hurled at the hero (each explodes where
// the hero stood, or on the hero), rings of spikes, and a turning spiral of
// small bolts. Each bomb's landing spot is marked with a red circle while
// it flies. Its death takes every shot of its own off the field, the bombs
// still gathering included.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"
#include "game/bosses/WarningCircleBehavior.h"
#include "game/bosses/bell/EnemyBellProjectile.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/enemies/SimpleEnemyProjectileBehavior.h"
#include "game/services/easing/IEasingCoroutine.h"
#include "game/services/pool/PoolComponent.h"

namespace Engine {
class Animator;
}

namespace Brannoch::Enemy {

class EnemyBellBehavior : public EnemyBehavior {
  ENGINE_COMPONENT(EnemyBellBehavior)

 public:
  static constexpr const char* BOMB_POOL = "Bell Enemy Projectile";
  static constexpr const char* SMALL_POOL = "Bell Enemy Small Projectile";
  static constexpr const char* SPIKE_POOL = "Bell Enemy Spike Projectile";
  static constexpr const char* EXPLOSION_POOL = "Bell Enemy Projectile Explosion";
  static constexpr float EXPLOSION_STAY = 5.0f;     // seconds an explosion stays out
  static constexpr float ARRIVED = 0.2f;            // within this of its point it has arrived
  static constexpr float POINT_INSIDE_WALL = 1.0f;  // its points lie this far inside the arena
  static constexpr float DRIFT_GIVE_UP = 4.0f;      // seconds before it picks another point
  static constexpr float SPIKE_STEP = 36.0f;        // degrees between spikes of a ring
  static constexpr float SPIRAL_STEP = 15.0f;       // degrees the spiral turns per group
  static constexpr float BOMB_MARK_SIZE = 1.2f;     // the bomb's landing circle

  // Authored.
  float attackCooldown = 5.0f;
  Engine::Ref<Engine::Animator> animator;  // bool "Is Charging", floats "MoveX", "MoveY"
  float movementCooldown = 0.5f;
  Engine::Ref<Engine::GameObject> projectilePrefab;
  std::vector<Engine::Ref<Engine::Transform>> projectilePositions;
  int32_t simpleAttackWavesCount = 3;
  float simpleAttackDamage = 1.0f;
  float simpleAttackProjectileCooldown = 0.2f;
  float simpleAttackStayDuration = 1.0f;
  Engine::Ref<Engine::GameObject> explosionParticlePrefab;
  Engine::Ref<Engine::GameObject> spikeProjectilePrefab;
  int32_t slowAttackRadialAmount = 10;
  int32_t slowAttackWavesAmount = 3;
  float slowAttackDamage = 1.0f;
  float slowAttackWaveCooldown = 1.0f;
  Engine::Ref<Engine::GameObject> smallProjectilePrefab;
  int32_t burstAttackRadialAmount = 10;
  int32_t burstAttackSingleBurstAmount = 3;
  float burstAttackDamage = 1.0f;
  float burstAttackProjectileCooldown = 0.05f;

  enum class Pattern { None, Bombs, Spikes, Spiral };

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void Play() override;
  // Stops both routines, takes back every shot and explosion, resets the animator.
  void Die(bool flash) override;

  // Animation events: it stands while an attack begins and walks on after.
  void BeginAttack();
  void EndAttack();
  void OnProjectileFinished(SimpleEnemyProjectileBehavior* projectile);

  // What it has out on the field.
  struct Shot {
    Engine::Ref<SimpleEnemyProjectileBehavior> projectile;
    Engine::EventHandle handle;
    bool bomb = false;
    Engine::Ref<WarningCircleBehavior> mark;  // a bomb's landing circle
  };
  struct Explosion {
    Engine::Ref<Engine::Transform> effect;
    Easing::IEasingCoroutine timer;
  };
  const std::vector<Shot>& Shots() const { return projectiles_; }
  const std::vector<Explosion>& Explosions() const { return explosionTimers_; }

  Pattern CurrentPattern() const { return pattern_; }
  size_t ProjectilesOut() const { return projectiles_.size(); }
  size_t ExplosionsOut() const { return explosionTimers_.size(); }
  // The bombs waiting on their nodes now.
  size_t BombsWaiting() const;

 private:
  void MakePools();
  void DestroyPools();
  void StopEverything();
  Engine::Routine Attacks();
  Engine::Routine Drift();
  Engine::Routine Bombs();
  Engine::Routine Spikes();
  Engine::Routine Spiral();
  void ChargeStart();
  void Fire(Pool::PoolComponent<SimpleEnemyProjectileBehavior>* pool, float degrees, float damageFactor);
  Shot& Remember(SimpleEnemyProjectileBehavior& projectile, bool bomb);
  void Explode(Engine::Vec2 at);
  void MarkLanding(Shot& shot, Engine::Vec2 at, float seconds);

  std::unique_ptr<Pool::PoolComponent<EnemyBellProjectile>> bombPool_;
  std::unique_ptr<Pool::PoolComponent<SimpleEnemyProjectileBehavior>> smallPool_;
  std::unique_ptr<Pool::PoolComponent<SimpleEnemyProjectileBehavior>> spikePool_;
  std::unique_ptr<Pool::PoolComponent<Engine::Transform>> explosionPool_;
  std::vector<Shot> projectiles_;
  std::vector<Explosion> explosionTimers_;
  Pattern pattern_ = Pattern::None;
};

}  // namespace Brannoch::Enemy
