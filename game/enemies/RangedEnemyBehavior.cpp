/*
 * Update starts an attack when the hero is near and the cooldown is over, either directly through
 * Attack or by an animation whose event calls it. Attack rolls the number of shots, fixes the aim
 * and fires the first; FireNext then sends the rest, all at once or one by one from later Updates.
 * Each shot is borrowed from a pool that Awake sets up in a world service, keyed by the shot's
 * template. Summons run on their own cooldown beside the volleys. Play and Die both empty the
 * volley, so nothing carries over between lives.
 */
#include "game/enemies/RangedEnemyBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/enemies/AuthoredChecks.h"
#include "game/player/PlayerBehavior.h"

namespace Brannoch::Enemy {

namespace {

const int RANGED_ATTACK_TRIGGER = Engine::Animator::StringToHash("Ranged Attack");
constexpr const char* ATTACK_EVENT = "RangedAttackEvent";
constexpr const char* ATTACK_ENDED_EVENT = "RangedAttackEndedEvent";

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
  v("useAttackAnimation", useAttackAnimation);
  v("minDistanceToPlayerForAttacking", minDistanceToPlayerForAttacking);
  v("changeSpeedDuringAttackAnimation", changeSpeedDuringAttackAnimation);
  v("speedDuringAttackAnimation", speedDuringAttackAnimation);
  v("enableSpawn", enableSpawn);
  v("spawnedEnemyType", spawnedEnemyType);
  v("spawnedEnemiesCount", spawnedEnemiesCount);
  v("spawnCooldown", spawnCooldown);
  v("warningDuration", warningDuration);
  v("secondPhase", secondPhase);
  v("secondPhaseAttackType", secondPhaseAttackType);
  v("secondPhaseExtraProjectiles", secondPhaseExtraProjectiles);
}

void RangedEnemyBehavior::CheckFields(Engine::ReadContext& ctx) {
  RequireAtLeast(ctx, "minProjectilesPerAttack", minProjectilesPerAttack, 0, 0);
  // The minimum is checked first because its value is the limit for the maximum.
  RequireAtLeast(ctx, "maxProjectilesPerAttack", maxProjectilesPerAttack, minProjectilesPerAttack,
                 minProjectilesPerAttack);
  RequireAbove(ctx, "timeBetweenProjectiles", timeBetweenProjectiles, 0.0f, 0.0f, true);
  RequireAbove(ctx, "projectileSpread", projectileSpread, 0.0f, 0.0f, true);
  // Speed and lifetime matter only when their override is on, since LaunchProjectile otherwise
  // leaves the projectile's own values in place.
  if (overrideProjectileSpeed) RequireAbove(ctx, "projectileSpeed", projectileSpeed, 0.0f, 0.0f, true);
  if (overrideProjectileLifetime) RequireAbove(ctx, "projectileLifetime", projectileLifetime, 0.0f, 1.0f);
  RequireAbove(ctx, "rangedAttackCooldown", rangedAttackCooldown, 0.0f, 3.0f);
  RequireAbove(ctx, "minDistanceToPlayerForAttacking", minDistanceToPlayerForAttacking, 0.0f, 5.0f, true);
  if (changeSpeedDuringAttackAnimation) {
    RequireAbove(ctx, "speedDuringAttackAnimation", speedDuringAttackAnimation, 0.0f, 1.0f, true);
  }
  RequireAtLeast(ctx, "spawnedEnemiesCount", spawnedEnemiesCount, 0, 0);
  RequireAbove(ctx, "spawnCooldown", spawnCooldown, 0.0f, 6.0f);
  RequireAbove(ctx, "warningDuration", warningDuration, 0.0f, 0.5f, true);
  secondPhase.Check(ctx);
  RequireAtLeast(ctx, "secondPhaseExtraProjectiles", secondPhaseExtraProjectiles, 0, 0);
}

void RangedEnemyBehavior::Awake() {
  EnemyBehavior::Awake();
  Engine::GameObject* shot = projectilePrefab.Get();
  if (shot == nullptr) return;
  // The first enemy to wake with a template makes its pool and later ones find it there. The size
  // is two full volleys, second phase included: 5 shots and 3 extra give 2 * 8 = 16. The max keeps
  // it at 2 or more when the volley is empty.
  auto& pools = GetWorld()->Services().GetOrAdd<SharedPools>().byTemplate;
  if (pools.find(shot) == pools.end()) {
    pools[shot] = std::make_unique<Pool::PoolComponent<SimpleEnemyProjectileBehavior>>(
        *shot, 2 * std::max(1, maxProjectilesPerAttack + secondPhaseExtraProjectiles));
  }
  if (Engine::Animator* a = animator.Get()) {
    a->RegisterOperation(ATTACK_EVENT, this, [this] { Attack(); });
    a->RegisterOperation(ATTACK_ENDED_EVENT, this, [this] { OnAttackAnimationEnded(); });
  }
}

void RangedEnemyBehavior::OnDestroy() {
  // The registered callbacks capture this, so they must be gone before the object is.
  if (Engine::Animator* a = animator.Get()) a->UnregisterOperations(this);
  EnemyBehavior::OnDestroy();
}

void RangedEnemyBehavior::Play() {
  EnemyBehavior::Play();
  summons_.Cancel();
  shotsLeft_ = 0;
  inAttackAnimation_ = false;
  phase_.Reset(animator.Get());
  if (Engine::Animator* a = animator.Get()) a->ResetTrigger(RANGED_ATTACK_TRIGGER);
  // Both waits start with the life, so a reused enemy doesn't fire or summon the moment it
  // appears.
  lastTimeAttacked_ = lastSpawnTime_ = Engine::Time::TimeSinceStart();
}

void RangedEnemyBehavior::Die(bool flash) {
  summons_.Cancel();
  shotsLeft_ = 0;
  inAttackAnimation_ = false;
  // An attack asked for and not yet played must not play in the dissolve.
  if (Engine::Animator* a = animator.Get()) a->ResetTrigger(RANGED_ATTACK_TRIGGER);
  EnemyBehavior::Die(flash);
}

// Worked out from the authored speed, not the current one, so it gives the right value even while
// an attack animation has slowed the enemy.
float RangedEnemyBehavior::WalkingSpeed() const {
  return phase_.InSecondPhase() ? speed * secondPhase.speedMultiplier : speed;
}

RangedEnemyBehavior::AttackType RangedEnemyBehavior::CurrentAttackType() const {
  return phase_.InSecondPhase() ? secondPhaseAttackType : attackType;
}

void RangedEnemyBehavior::OnAttackAnimationEnded() {
  // Play and Die clear the flag, so an end event that arrives after either of them is ignored and
  // can't change the speed.
  if (!inAttackAnimation_) return;
  inAttackAnimation_ = false;
  if (changeSpeedDuringAttackAnimation && IsAlive() && !IsDying()) SetSpeed(WalkingSpeed());
}

void RangedEnemyBehavior::Update() {
  if (!IsAlive() || IsDying()) return;
  // Slowed for a cast, the cast's end gives the new speed.
  if (phase_.Enters(secondPhase, HP(), MaxHP(), animator.Get()) &&
      !(inAttackAnimation_ && changeSpeedDuringAttackAnimation)) {
    SetSpeed(WalkingSpeed());
  }
  const double now = Engine::Time::TimeSinceStart();
  // Shots still due go out before a new attack is considered, and wherever the hero is by now:
  // leaving the range doesn't cut a volley short.
  if (shotsLeft_ > 0 && now >= nextShotAt_) FireNext();
  const Engine::Vec2 hero = PlayerBehavior::CenterPosition();
  const float reach = minDistanceToPlayerForAttacking;
  if (PlayerBehavior::Player() != nullptr && (hero - Center()).SqrMagnitude() < reach * reach &&
      now > lastTimeAttacked_ + phase_.Cooldown(secondPhase, rangedAttackCooldown)) {
    // The cooldown runs from the start of the attack, so the length of the animation counts
    // towards it.
    lastTimeAttacked_ = now;
    Engine::Animator* a = animator.Get();
    if (a != nullptr) a->SetTrigger(RANGED_ATTACK_TRIGGER);
    // Without an animator no event would ever come, so the volley is then fired directly even if
    // an animation is asked for.
    if (useAttackAnimation && a != nullptr) {
      // The animation's event fires the volley.
      inAttackAnimation_ = true;
      if (changeSpeedDuringAttackAnimation) SetSpeed(speedDuringAttackAnimation);
    } else {
      Attack();
    }
  }
  // Not tied to the attack above: a summon can begin in the same frame as a volley or in the
  // middle of one.
  if (enableSpawn && now > lastSpawnTime_ + phase_.Cooldown(secondPhase, spawnCooldown)) {
    summons_.Begin(*this, spawnedEnemyType, spawnedEnemiesCount, warningDuration);
    lastSpawnTime_ = now;
  }
}

void RangedEnemyBehavior::Attack() {
  // An animation event can arrive after Update has stopped running the enemy, so life is checked
  // here again.
  if (!IsAlive() || IsDying()) return;
  // A minimum above the maximum is tolerated: 5 and 3 give low 3 and high 3, so three shots. The
  // integer range leaves out its upper end, hence high + 1. With 2 to 4 shots and 3 extra in the
  // second phase, the count is 5 to 7.
  const int32_t low = std::max(0, std::min(minProjectilesPerAttack, maxProjectilesPerAttack));
  const int32_t extra = phase_.InSecondPhase() ? std::max(0, secondPhaseExtraProjectiles) : 0;
  const int32_t high = std::max(low, maxProjectilesPerAttack);
  const int32_t count = Engine::Random::Range(low, high + 1) + extra;
  if (count <= 0) return;  // a ring of nothing fires nothing
  // The aim is taken once for the whole volley. Later shots keep this direction but leave from
  // wherever the enemy then stands. A hero standing exactly on it is shot at to the right, as a
  // zero direction would leave the shots hanging.
  aim_ = PlayerBehavior::CenterPosition() - Center();
  const float length = aim_.Magnitude();
  aim_ = length > 1e-5f ? aim_ / length : Engine::Vec2{1.0f, 0.0f};
  if (Engine::Animator* a = animator.Get(); a != nullptr && aim_.SqrMagnitude() >= 0.001f) {
    a->SetFloat("MoveX", aim_.x);
    a->SetFloat("MoveY", aim_.y);
  }
  // shotsInVolley_ keeps the full count while shotsLeft_ runs down, because the ring's spacing
  // depends on it. An attack that starts during a volley replaces what was left of it.
  shotsInVolley_ = count;
  shotsLeft_ = count;
  shotIndex_ = 0;
  nextShotAt_ = Engine::Time::TimeSinceStart();
  FireNext();
}

// Needs at least one shot left, since the loop fires before it tests. A shot counts as fired even
// when no projectile could be had, so an absent template or pool can't make the loop endless.
void RangedEnemyBehavior::FireNext() {
  // Without a pause between shots the whole volley leaves in this frame.
  do {
    const float spread = projectileSpread > 0.0f ? Engine::Random::Range(-projectileSpread, projectileSpread) : 0.0f;
    // Eight shots in a ring are 360 / 8 = 45 degrees apart, so the shot with index 3 leaves 135
    // degrees from the aim. The type is read for each shot, so a phase change during a paced
    // volley alters the shots still to come.
    const float ring = CurrentAttackType() == AttackType::Circular ? 360.0f / static_cast<float>(shotsInVolley_) : 0.0f;
    LaunchProjectile(aim_.Rotated(ring * static_cast<float>(shotIndex_) + spread));
    ++shotIndex_;
    --shotsLeft_;
  } while (shotsLeft_ > 0 && !(timeBetweenProjectiles > 0.0f));
  // Counted from now, not from when the shot was due, so a slow frame delays the rest instead of
  // bunching them up.
  nextShotAt_ = Engine::Time::TimeSinceStart() + std::max(0.0f, timeBetweenProjectiles);
}

// Only looks the pool up and never makes one, so a template assigned after Awake yields null
// unless another enemy has already made its pool.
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
  // Lifetime and speed must be set before Init, which works out the end time and the displayed
  // path from them.
  if (overrideProjectileLifetime) projectile->LifeTime = projectileLifetime;
  if (overrideProjectileSpeed) projectile->Speed = projectileSpeed;
  projectile->SetDamage(projectileDamage);
  projectile->Init(Center(), direction);
}

}  // namespace Brannoch::Enemy
