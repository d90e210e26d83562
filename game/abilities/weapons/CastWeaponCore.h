#pragma once
// The firing of a cast weapon (wand, bow and their evolutions): a schedule
// of shots at the closest enemy in range, kept in scaled game time with
// sub-frame timing. A shot that fell due part-way through a frame leaves from
// where it would be had it left on time (the lateness x its speed along its
// path), so a fast weapon's stream stays evenly spaced whatever the frame
// rate. Owns the weapon's projectile pool and the list of its projectiles in
// flight.
//
// Two limits the schedule keeps: shots missed while no enemy is in range are
// not owed afterwards (the schedule waits at "due now"), and a cooldown too
// small to catch up on (zero, negative or a few milliseconds) fires one shot
// a frame at most instead of spinning the frame away.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/math/Vector.h"
#include "game/abilities/AbilityType.h"
#include "game/abilities/weapons/LiveList.h"
#include "game/abilities/weapons/WeaponAnimation.h"
#include "game/abilities/weapons/WeaponTargeting.h"
#include "game/player/SimplePlayerProjectileBehavior.h"
#include "game/services/pool/PoolComponent.h"

namespace Brannoch::Weapons {

// A shot's numbers from the weapon's level, before the hero's multipliers.
struct CastShot {
  float cooldown = 1.0f;  // game seconds
  float speed = 1.0f;     // world units per second
  float size = 1.0f;      // uniform scale
  float lifetime = 1.0f;  // game seconds, not stretched by the duration multiplier
  float damage = 1.0f;    // multiplier of the hero's damage
};

// How the weapon aims and what a volley is.
struct CastAim {
  float attackRange = 10.0f;  // world units around the hero's centre
  uint32_t enemyLayer = WeaponTargeting::DEFAULT_ENEMY_LAYER_MASK;
  float castAnimDelay = 0.35f;  // game seconds between cast animations
  int arrowCount = 1;           // projectiles per shot, fanned
  float spreadAngle = 0.0f;     // degrees across the fan
};

class CastWeaponCore {
 public:
  using Projectile = SimplePlayerProjectileBehavior;
  using ProjectilePool = Pool::PoolComponent<Projectile>;

  static constexpr float MIN_CATCH_UP_COOLDOWN = 0.005f;  // game seconds: below, one shot a frame
  static constexpr int MAX_SHOTS_PER_FRAME = 64;          // a frame never fires more, whatever fell due
  static constexpr int MAX_ARROWS_PER_SHOT = 32;
  static constexpr float SAME_POINT_DISTANCE = 0.00001f;  // closer: no direction

  CastWeaponCore(AbilityType source, std::string_view launchSound);
  ~CastWeaponCore();
  CastWeaponCore(const CastWeaponCore&) = delete;
  CastWeaponCore& operator=(const CastWeaponCore&) = delete;

  // The pool of `prefab`'s clones under `name` (`size` + 1 made now); a
  // missing template is logged once by `owner`'s name and nothing fires.
  void CreatePool(std::string_view name, Engine::GameObject* prefab, int size, std::string_view owner);
  bool HasPool() const { return pool_ != nullptr; }
  const ProjectilePool* GetPool() const { return pool_.get(); }
  // Destroys every projectile the pool made, flying or not.
  void DestroyPool();

  // The schedule starts over: the first shot may leave at once.
  void Restart(double now, float cooldown);
  // Every shot due at `now` (see the class comment); returns how many left.
  int FireDue(double now, const CastShot& shot, const CastAim& aim);

  // Ends every projectile in flight at once (back to the pool, no news).
  void DeactivateLive();
  // Lets every projectile in flight finish on its own, no longer followed.
  void ForgetLive();
  size_t LiveCount() const { return live_.Count(); }
  double LastTimeSpawned() const { return lastTimeSpawned_; }
  WeaponAnimation& Animation() { return animation_; }

  // Arrow i of `count` in a fan `spread` degrees wide, as an angle from the aim.
  static float FanAngle(int i, int count, float spread);

 private:
  // One shot (a fan of arrowCount) toward `target`, placed `lateness` seconds along.
  void Shoot(Engine::Vec2 center, Engine::Vec2 targetPosition, double now, float lateness, const CastShot& shot,
             const CastAim& aim);
  void Launch(Engine::Vec2 position, Engine::Vec2 direction, const CastShot& shot);

  AbilityType source_;
  int32_t launchSoundHash_;
  std::unique_ptr<ProjectilePool> pool_;
  LiveList<Projectile> live_;
  WeaponTargeting targeting_;
  WeaponAnimation animation_;
  double lastTimeSpawned_ = 0.0;
  bool warnedArrowCount_ = false;
};

}  // namespace Brannoch::Weapons
