/*
 * Fires shots by comparing game time with a stored schedule. A caller makes the pool with
 * CreatePool, sets the clock with Restart and then passes the current time to FireDue, which picks
 * a target for each due shot. Shoot turns that target into a direction, a spawn point and a fan,
 * and Launch takes a projectile from the pool for each arrow. lastTimeSpawned_ carries the
 * schedule from frame to frame, while live_ follows what was launched so it can be ended or let go
 * later. Without a pool, FireDue returns 0 and leaves the schedule alone.
 */
#include "game/abilities/weapons/CastWeaponCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StringHash.h"
#include "engine/log/Log.h"
#include "game/core/GameController.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/player/PlayerBehavior.h"
#include "game/player/SimplePlayerProjectileBehavior.h"
#include "game/services/audio/IAudioManager.h"

namespace Brannoch::Weapons {

CastWeaponCore::CastWeaponCore(AbilityType source, std::string_view launchSound)
    : source_(source), launchSoundHash_(Engine::StringHash(launchSound)) {}

// Members go in reverse order of declaration, so live_ drops its subscriptions before pool_ is
// destroyed.
CastWeaponCore::~CastWeaponCore() = default;

void CastWeaponCore::CreatePool(std::string_view name, Engine::GameObject* prefab, int size, std::string_view owner) {
  if (pool_ != nullptr) return;
  if (prefab == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Error, "weapon.no_projectile",
                       std::string(owner) + " has no projectile template; it does not fire");
    return;
  }
  pool_ = std::make_unique<ProjectilePool>(name, *prefab, size);
  // The max keeps a negative size from turning into a huge size_t.
  live_.Reserve(static_cast<size_t>(std::max(size, 1)) + 1);
}

void CastWeaponCore::DestroyPool() {
  // Unsubscribing comes first, while the projectiles still exist to be unsubscribed from.
  ForgetLive();
  if (pool_ != nullptr) pool_->Destroy();
  pool_.reset();
}

void CastWeaponCore::Restart(double now, float cooldown) {
  // Puts the last shot one cooldown in the past: now 10 and cooldown 2 store 8. FireDue compares
  // strictly, so at an unchanged cooldown the shot leaves at the first time after 10. A cooldown
  // that is not finite counts as 0, since it would otherwise spoil the stored time for good.
  lastTimeSpawned_ = now - static_cast<double>(std::isfinite(cooldown) ? cooldown : 0.0f);
}

float CastWeaponCore::FanAngle(int i, int count, float spread) {
  // A single arrow flies at the aim: half the spread to one side would miss
  // the very enemy it was aimed at.
  if (count < 2) return 0.0f;
  // Three arrows over 15 degrees give a step of 7.5 and the angles -7.5, 0 and 7.5.
  const float step = spread / static_cast<float>(count - 1);
  return step * static_cast<float>(i) - spread / 2.0f;
}

int CastWeaponCore::FireDue(double now, const CastShot& shot, const CastAim& aim) {
  if (pool_ == nullptr) return 0;
  const PlayerBehavior* player = PlayerBehavior::Player();
  const float multiplier = player != nullptr ? player->CooldownMultiplier() : 1.0f;
  const double cooldown = static_cast<double>(shot.cooldown) * static_cast<double>(multiplier);
  const Engine::Vec2 center = PlayerBehavior::CenterPosition();

  // Written as a negation so that NaN lands here too: in the loop below, a comparison with NaN is
  // false and nothing would fire.
  if (!(cooldown > MIN_CATCH_UP_COOLDOWN)) {
    // Zero, negative, NaN or a few milliseconds: no catching up, one shot a frame.
    if (Enemy::EnemyBehavior* target = targeting_.ClosestEnemy(center, aim.attackRange, aim.enemyLayer)) {
      const Engine::Vec3 p = target->GetGameObject().GetTransform().Position();
      Shoot(center, {p.x, p.y}, now, 0.0f, shot, aim);
      lastTimeSpawned_ = now;
      return 1;
    }
    lastTimeSpawned_ = now;
    return 0;
  }

  int fired = 0;
  // With the last shot at 10, a cooldown of 0.25 and now 10.6, shots fell due at 10.25 and 10.5
  // and leave with lateness 0.35 and 0.1. The clock ends at 10.5, not 10.6, so the remainder
  // counts toward the next shot.
  while (now > lastTimeSpawned_ + cooldown) {
    if (fired == MAX_SHOTS_PER_FRAME) {
      // What fell due beyond this frame's share is not owed.
      lastTimeSpawned_ = std::max(lastTimeSpawned_, now - cooldown);
      break;
    }
    Enemy::EnemyBehavior* target = targeting_.ClosestEnemy(center, aim.attackRange, aim.enemyLayer);
    if (target == nullptr) {
      // Waiting at "due now": the first enemy in range is shot at once, but
      // the shots of the empty stretch are not owed to it.
      lastTimeSpawned_ = std::max(lastTimeSpawned_, now - cooldown);
      break;
    }
    const Engine::Vec3 p = target->GetGameObject().GetTransform().Position();
    const float lateness = static_cast<float>(now - (lastTimeSpawned_ + cooldown));
    Shoot(center, {p.x, p.y}, now, lateness, shot, aim);
    lastTimeSpawned_ += cooldown;
    ++fired;
  }
  return fired;
}

void CastWeaponCore::Shoot(Engine::Vec2 center, Engine::Vec2 targetPosition, double now, float lateness,
                           const CastShot& shot, const CastAim& aim) {
  const Engine::Vec2 offset = targetPosition - center;
  // Dividing by the length of a near-zero offset would blow up, so the direction stays zero there
  // and the spawn point is the centre itself.
  const Engine::Vec2 direction = offset.SqrMagnitude() > SAME_POINT_DISTANCE * SAME_POINT_DISTANCE
                                     ? offset * (1.0f / offset.Magnitude())
                                     : Engine::Vec2{};
  PlayerBehavior* player = PlayerBehavior::Player();
  // PlayIfDue stands left of the && so that it runs even when there is no player to notify.
  if (animation_.PlayIfDue(now, direction, WeaponAnimation::CastTriggerId(), aim.castAnimDelay) && player != nullptr) {
    player->NotifyAttackAnim();
  }

  const float speedMultiplier = player != nullptr ? player->ProjectileSpeedMultiplier() : 1.0f;
  // A shot 0.1 seconds late at speed 10 with a multiplier of 1.5 starts 1.5 units along. The
  // multiplier belongs here because the flight uses it too.
  const Engine::Vec2 spawn = center + direction * (lateness * shot.speed * speedMultiplier);
  int arrows = aim.arrowCount;
  if (arrows < 1 || arrows > MAX_ARROWS_PER_SHOT) {
    // An arrowCount of 0 becomes 1 and 40 becomes 32. The warning is given once per weapon object,
    // though the clamp applies to each shot.
    arrows = std::clamp(arrows, 1, MAX_ARROWS_PER_SHOT);
    if (!warnedArrowCount_) {
      warnedArrowCount_ = true;
      Engine::Log::Write(Engine::LogLevel::Warning, "weapon.bad_arrow_count",
                         "arrowCount " + std::to_string(aim.arrowCount) + " is outside 1.." +
                             std::to_string(MAX_ARROWS_PER_SHOT) + "; " + std::to_string(arrows) + " are shot");
    }
  }
  const float spread = std::isfinite(aim.spreadAngle) ? aim.spreadAngle : 0.0f;
  for (int i = 0; i < arrows; ++i) Launch(spawn, direction.Rotated(FanAngle(i, arrows, spread)), shot);
  // One sound per shot, however many arrows the fan has.
  if (Audio::IAudioManager* audio = GameController::AudioManager()) audio->PlaySound(launchSoundHash_);
}

// Uses pool_ unchecked, relying on FireDue having returned early without one. When the pool hands
// out nothing, this arrow is skipped and the rest of the fan goes on.
void CastWeaponCore::Launch(Engine::Vec2 position, Engine::Vec2 direction, const CastShot& shot) {
  Projectile* projectile = pool_->GetEntity();
  if (projectile == nullptr) return;
  // The projectile's own speed and lifetime are the level's: Init applies the
  // hero's speed multiplier to `speed`; the lifetime is set after it.
  projectile->speed = shot.speed;
  projectile->DamageMultiplier = shot.damage;
  projectile->SourceAbility = source_;
  projectile->Init(position, direction);
  const PlayerBehavior* player = PlayerBehavior::Player();
  const float size = shot.size * (player != nullptr ? player->SizeMultiplier() : 1.0f);
  projectile->GetGameObject().GetTransform().SetLocalScale({size, size, size});
  projectile->OverrideLifeTime(shot.lifetime);
  live_.Track(*projectile);
}

void CastWeaponCore::DeactivateLive() {
  // EndAll unsubscribes each projectile before Clear runs, so a finished event raised by Clear
  // does not reach the list.
  live_.EndAll([](Projectile& projectile) { projectile.Clear(); });
}

void CastWeaponCore::ForgetLive() {
  live_.ForgetAll();
}

}  // namespace Brannoch::Weapons
