#include "game/enemies/RangedEnemyBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/player/PlayerBehavior.h"

namespace Brannoch::Enemy {

namespace {

const int RANGED_ATTACK_TRIGGER = Engine::Animator::StringToHash("Ranged Attack");
constexpr float DEGREES_TO_RADIANS = 0.0174532925f;

Engine::Vec2 Turned(Engine::Vec2 v, float degrees) {
  const float r = degrees * DEGREES_TO_RADIANS;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void RangedEnemyBehavior::Fields(Engine::FieldVisitor& v) {
  EnemyBehavior::Fields(v);
  v("animator", animator);
  v("attackType", attackType);
  v("minProjectilesPerAttack", minProjectilesPerAttack);
  v("maxProjectilesPerAttack", maxProjectilesPerAttack);
  v("timeBetweenProjectiles", timeBetweenProjectiles);
  v("projectileDamage", projectileDamage);
  v("projectileSpread", projectileSpread);
  v("overrideProjectileSpeed", overrideProjectileSpeed);
  v("projectileSpeed", projectileSpeed);
  v("overrideProjectileLifetime", overrideProjectileLifetime);
  v("projectileLifetime", projectileLifetime);
  v("projectilePrefab", projectilePrefab);
  v("rangedAttackCooldown", rangedAttackCooldown);
  v("minDistanceToPlayerForAttacking", minDistanceToPlayerForAttacking);
  v("enableSpawn", enableSpawn);
  v("spawnedEnemyType", spawnedEnemyType);
  v("spawnedEnemiesCount", spawnedEnemiesCount);
  v("spawnCooldown", spawnCooldown);
  v("warningDuration", warningDuration);
}

void RangedEnemyBehavior::Awake() {
  EnemyBehavior::Awake();
  Engine::GameObject* shot = projectilePrefab.Get();
  if (shot == nullptr) return;
  auto& pools = GetWorld()->Services().GetOrAdd<SharedPools>().byTemplate;
  if (pools.find(shot) == pools.end()) {
    pools[shot] = std::make_unique<Pool::PoolComponent<SimpleEnemyProjectileBehavior>>(
        *shot, 2 * std::max(1, maxProjectilesPerAttack));
  }
}

void RangedEnemyBehavior::Play() {
  EnemyBehavior::Play();
  summons_.Cancel();
  shotsLeft_ = 0;
  lastTimeAttacked_ = lastSpawnTime_ = Engine::Time::TimeSinceStart();
}

void RangedEnemyBehavior::Die(bool flash) {
  summons_.Cancel();
  shotsLeft_ = 0;
  EnemyBehavior::Die(flash);
}

void RangedEnemyBehavior::Update() {
  if (!IsAlive() || IsDying()) return;
  const double now = Engine::Time::TimeSinceStart();
  if (shotsLeft_ > 0 && now >= nextShotAt_) FireNext();
  const Engine::Vec2 hero = PlayerBehavior::CenterPosition();
  const float reach = minDistanceToPlayerForAttacking;
  if (PlayerBehavior::Player() != nullptr && (hero - Center()).SqrMagnitude() < reach * reach &&
      now > lastTimeAttacked_ + rangedAttackCooldown) {
    lastTimeAttacked_ = now;
    if (Engine::Animator* a = animator.Get()) a->SetTrigger(RANGED_ATTACK_TRIGGER);
    Attack();
  }
  if (enableSpawn && now > lastSpawnTime_ + spawnCooldown) {
    summons_.Begin(*this, spawnedEnemyType, spawnedEnemiesCount, warningDuration);
    lastSpawnTime_ = now;
  }
}

void RangedEnemyBehavior::Attack() {
  if (!IsAlive() || IsDying()) return;
  const int32_t low = std::max(0, std::min(minProjectilesPerAttack, maxProjectilesPerAttack));
  const int32_t high = std::max(low, maxProjectilesPerAttack);
  const int32_t count = Engine::Random::Range(low, high + 1);
  if (count <= 0) return;  // a ring of nothing fires nothing
  aim_ = PlayerBehavior::CenterPosition() - Center();
  const float length = aim_.Magnitude();
  aim_ = length > 1e-5f ? aim_ / length : Engine::Vec2{1.0f, 0.0f};
  if (Engine::Animator* a = animator.Get(); a != nullptr && aim_.SqrMagnitude() >= 0.001f) {
    a->SetFloat("MoveX", aim_.x);
    a->SetFloat("MoveY", aim_.y);
  }
  shotsInVolley_ = count;
  shotsLeft_ = count;
  shotIndex_ = 0;
  nextShotAt_ = Engine::Time::TimeSinceStart();
  FireNext();
}

void RangedEnemyBehavior::FireNext() {
  // Without a pause between shots the whole volley leaves in this frame.
  do {
    const float spread = projectileSpread > 0.0f ? Engine::Random::Range(-projectileSpread, projectileSpread) : 0.0f;
    const float ring = attackType == AttackType::Circular ? 360.0f / static_cast<float>(shotsInVolley_) : 0.0f;
    LaunchProjectile(Turned(aim_, ring * static_cast<float>(shotIndex_) + spread));
    ++shotIndex_;
    --shotsLeft_;
  } while (shotsLeft_ > 0 && !(timeBetweenProjectiles > 0.0f));
  nextShotAt_ = Engine::Time::TimeSinceStart() + std::max(0.0f, timeBetweenProjectiles);
}

SimpleEnemyProjectileBehavior* RangedEnemyBehavior::TakeProjectile() {
  const Engine::GameObject* shot = projectilePrefab.Get();
  if (shot == nullptr) return nullptr;
  auto& pools = GetWorld()->Services().GetOrAdd<SharedPools>().byTemplate;
  auto found = pools.find(shot);
  return found != pools.end() ? found->second->GetEntity() : nullptr;
}

void RangedEnemyBehavior::LaunchProjectile(Engine::Vec2 direction) {
  SimpleEnemyProjectileBehavior* projectile = TakeProjectile();
  if (projectile == nullptr) return;
  if (overrideProjectileLifetime) projectile->LifeTime = projectileLifetime;
  if (overrideProjectileSpeed) projectile->Speed = projectileSpeed;
  projectile->SetDamage(projectileDamage);
  projectile->Init(Center(), direction);
}

}  // namespace Brannoch::Enemy
