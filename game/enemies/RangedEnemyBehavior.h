#pragma once
// An enemy that chases like any other and, with the hero near, fires volleys
// at the hero or in a ring; it may call for help inside a boss arena. Its
// shots come from a pool shared by every ranged enemy firing the same
// template, sized from the largest volley. Volleys and summons run on game
// time in its own Update and stop at its death.
#include <cstdint>
#include <map>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/enemies/EnemySummons.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/SimpleEnemyProjectileBehavior.h"
#include "game/services/pool/PoolComponent.h"

namespace Brannoch::Enemy {

class RangedEnemyBehavior : public EnemyBehavior {
  ENGINE_COMPONENT(RangedEnemyBehavior)

 public:
  enum class AttackType : int32_t { AtPlayer = 0, Circular = 1 };

  // Authored.
  Engine::Ref<Engine::Animator> animator;
  AttackType attackType = AttackType::AtPlayer;
  int32_t minProjectilesPerAttack = 1;
  int32_t maxProjectilesPerAttack = 1;
  float timeBetweenProjectiles = 0.0f;
  float projectileDamage = 1.0f;
  float projectileSpread = 0.0f;  // degrees of random deviation per shot
  bool overrideProjectileSpeed = false;
  float projectileSpeed = 1.0f;
  bool overrideProjectileLifetime = false;
  float projectileLifetime = 1.0f;
  Engine::Ref<Engine::GameObject> projectilePrefab;
  float rangedAttackCooldown = 3.0f;
  float minDistanceToPlayerForAttacking = 5.0f;
  bool enableSpawn = false;
  EnemyType spawnedEnemyType = EnemyType::Slime;
  int32_t spawnedEnemiesCount = 2;
  float spawnCooldown = 6.0f;
  float warningDuration = 0.5f;

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Play() override;
  // Stops the volley and the summon: nothing fires after death.
  void Die(bool flash) override;
  void Update() override;

  // Fires a volley now (an animation event may call it): nothing when dead,
  // and nothing for a volley of no projectiles.
  virtual void Attack();
  virtual void LaunchProjectile(Engine::Vec2 direction);

  int32_t ShotsLeftInVolley() const { return shotsLeft_; }

 private:
  void FireNext();
  SimpleEnemyProjectileBehavior* TakeProjectile();

  // The pools of the shot templates, shared by every ranged enemy of the
  // world firing one (a world service, made on first use).
  struct SharedPools {
    std::map<const Engine::GameObject*, std::unique_ptr<Pool::PoolComponent<SimpleEnemyProjectileBehavior>>> byTemplate;
  };

  double lastTimeAttacked_ = 0.0;
  double lastSpawnTime_ = 0.0;
  // The volley in progress.
  int32_t shotsLeft_ = 0;
  int32_t shotIndex_ = 0;
  int32_t shotsInVolley_ = 0;
  Engine::Vec2 aim_{};
  double nextShotAt_ = 0.0;
  EnemySummons summons_;
};

}  // namespace Brannoch::Enemy

// Authored by name ("AtPlayer", "Circular") in templates.
template <>
struct Engine::EnumNames<Brannoch::Enemy::RangedEnemyBehavior::AttackType> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {{"AtPlayer", 0}, {"Circular", 1}};
};
