#pragma once
// The shared shape of the cast weapons: the authored aim, the pool made when
// the weapon object wakes, and one firing routine in scaled game time that
// every level change restarts (so a new level fires at once). Each weapon
// says its pool, its sound, and whether its projectiles in flight survive a
// level change and the weapon's own end.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/weapons/CastWeaponCore.h"
#include "game/player/PlayerBehavior.h"

namespace Brannoch {

template <class T, class K>
class CastWeaponAbilityBehavior : public AbilityBehavior<T, K> {
 public:
  static constexpr int POOL_SIZE = 50;

  // ---- authored ----
  Engine::Ref<Engine::GameObject> projectilePrefab;  // a SimplePlayerProjectileBehavior template
  float attackRange = 10.0f;                         // world units around the hero's centre
  int32_t enemyLayer = static_cast<int32_t>(Weapons::WeaponTargeting::DEFAULT_ENEMY_LAYER_MASK);  // layer mask
  float castAnimDelay = 0.35f;  // game seconds between two cast animations

  void Fields(Engine::FieldVisitor& v) override {
    v("projectilePrefab", projectilePrefab);
    v("attackRange", attackRange);
    v("enemyLayer", enemyLayer);
    v("castAnimDelay", castAnimDelay);
  }

  void Awake() override { EnsurePool(); }

  // Level x the hero's cooldown multiplier, in game seconds.
  float AbilityCooldown() const {
    const K* level = this->AbilityLevel();
    const PlayerBehavior* player = PlayerBehavior::Player();
    return (level != nullptr ? level->AbilityCooldown() : 0.0f) *
           (player != nullptr ? player->CooldownMultiplier() : 1.0f);
  }

  void SetAbilityLevel(int32_t levelId) override {
    AbilityBehavior<T, K>::SetAbilityLevel(levelId);
    if (this->AbilityLevel() == nullptr) return;
    EnsurePool();
    if (!KeepsFlightOnLevelChange()) core_.DeactivateLive();
    core_.Animation().FindPlayerAnimator();
    this->StopRoutine(routine_);
    routine_ = this->StartRoutine(FireRoutine());
  }

  void Clear() override {
    this->StopRoutine(routine_);
    if (KeepsFlightOnClear()) {
      core_.ForgetLive();
    } else {
      core_.DeactivateLive();
      core_.DestroyPool();
    }
    AbilityBehavior<T, K>::Clear();
  }

  const Weapons::CastWeaponCore& Core() const { return core_; }

 protected:
  CastWeaponAbilityBehavior(AbilityType source, std::string_view launchSound) : core_(source, launchSound) {}

  virtual std::string_view PoolName() const = 0;
  virtual bool KeepsFlightOnLevelChange() const = 0;
  virtual bool KeepsFlightOnClear() const = 0;
  virtual Weapons::CastAim Aim() const {
    return {.attackRange = attackRange,
            .enemyLayer = static_cast<uint32_t>(enemyLayer),
            .castAnimDelay = castAnimDelay,
            .arrowCount = 1,
            .spreadAngle = 0.0f};
  }

 private:
  void EnsurePool() {
    if (core_.HasPool()) return;
    if (projectilePrefab.IsValid()) {
      core_.CreatePool(PoolName(), projectilePrefab.Get(), POOL_SIZE, this->TypeName());
    } else if (this->Data() != nullptr && !warnedNoPrefab_) {
      warnedNoPrefab_ = true;  // logged once, when the weapon is first given a level
      core_.CreatePool(PoolName(), nullptr, POOL_SIZE, this->TypeName());
    }
  }

  Engine::Routine FireRoutine() {
    core_.Restart(Engine::Time::TimeSinceStart(), AbilityCooldown());
    while (true) {
      if (const K* level = this->AbilityLevel()) {
        const Weapons::CastShot shot{.cooldown = level->AbilityCooldown(),
                                     .speed = level->ProjectileSpeed(),
                                     .size = level->ProjectileSize(),
                                     .lifetime = level->ProjectileLifetime(),
                                     .damage = level->Damage()};
        core_.FireDue(Engine::Time::TimeSinceStart(), shot, Aim());
      }
      co_await Engine::NextFrame{};
    }
  }

  Weapons::CastWeaponCore core_;
  Engine::RoutineHandle routine_;
  bool warnedNoPrefab_ = false;
};

}  // namespace Brannoch
