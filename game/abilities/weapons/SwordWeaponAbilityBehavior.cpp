/*
 * Drives the sword with one endless routine: it waits for a living enemy in reach, fires a volley
 * of slashes, rests and starts over. SetAbilityLevel makes sure of the pool, switches off live
 * slashes and restarts the routine, so a new level begins with a fresh volley. Clear stops the
 * routine before it takes the pool away. Range tests, animation and the slashes themselves go
 * through core_.
 */
#include "game/abilities/weapons/SwordWeaponAbilityBehavior.h"

#include "engine/time/Time.h"
#include "game/player/PlayerBehavior.h"

namespace Brannoch {

namespace {
float CooldownMultiplier() {
  const PlayerBehavior* player = PlayerBehavior::Player();
  return player != nullptr ? player->CooldownMultiplier() : 1.0f;
}
}  // namespace

void SwordWeaponAbilityBehavior::Fields(Engine::FieldVisitor& v) {
  v("slashPrefab", slashPrefab);
  v("shashDirections", shashDirections);
  v("attackRange", attackRange);
  v("enemyLayer", enemyLayer);
  v("attackAnimDelay", attackAnimDelay);
}

void SwordWeaponAbilityBehavior::Awake() {
  EnsurePool();
}

void SwordWeaponAbilityBehavior::EnsurePool() {
  if (core_.HasPool()) return;
  // Awake and SetAbilityLevel both come here. Without a prefab the pool is asked for at most once,
  // and not before the data is set.
  if (slashPrefab.IsValid()) {
    core_.CreatePool(POOL_NAME, slashPrefab.Get(), POOL_SIZE, TypeName());
  } else if (Data() != nullptr && !warnedNoPrefab_) {
    warnedNoPrefab_ = true;
    core_.CreatePool(POOL_NAME, nullptr, POOL_SIZE, TypeName());
  }
}

float SwordWeaponAbilityBehavior::AbilityCooldown() const {
  const auto* level = AbilityLevel();
  return (level != nullptr ? level->AbilityCooldown() : 0.0f) * CooldownMultiplier();
}

void SwordWeaponAbilityBehavior::SetAbilityLevel(int32_t levelId) {
  AbilityBehavior::SetAbilityLevel(levelId);
  // An id without a level record ends here, before the live slashes and the routine are touched.
  if (AbilityLevel() == nullptr) return;
  EnsurePool();
  core_.DisableLive();
  core_.Animation().FindPlayerAnimator();
  StopRoutine(routine_);
  routine_ = StartRoutine(AttackRoutine());
}

void SwordWeaponAbilityBehavior::Clear() {
  StopRoutine(routine_);
  core_.DisableLive();
  core_.DestroyPool();
  AbilityBehavior::Clear();
}

bool SwordWeaponAbilityBehavior::EnemyInRange() {
  return core_.Targeting().AnyEnemyInRange(PlayerBehavior::CenterPosition(), attackRange,
                                           static_cast<uint32_t>(enemyLayer));
}

Engine::Routine SwordWeaponAbilityBehavior::AttackRoutine() {
  while (true) {
    while (!EnemyInRange()) co_await Engine::NextFrame{};
    // The level is read afresh after every wait: the record may not outlive one.
    const auto* level = AbilityLevel();
    if (level == nullptr) {
      co_await Engine::NextFrame{};
      continue;
    }
    const int count = level->SlashesCount();
    for (int i = 0; i < count; ++i) {
      // The first slash needs no second test, because no wait lies between the range check above
      // and it.
      if (i > 0 && !EnemyInRange()) break;
      const PlayerBehavior* player = PlayerBehavior::Player();
      const Engine::Vec2 look = player != nullptr ? player->LookDirection() : Engine::Vec2{1, 0};
      core_.Animation().PlayIfDue(Engine::Time::TimeSinceStart(), look, Weapons::WeaponAnimation::AttackTriggerId(),
                                  attackAnimDelay);
      const float angle = Weapons::SlashWeaponCore::AngleOf(look) + core_.MarkerAngle(shashDirections, i, TypeName());
      core_.Slash(PlayerBehavior::CenterPosition(), angle, level->SlashSize(), level->Damage());
      co_await Engine::WaitForSeconds{level->TimeBetweenSlashes() * CooldownMultiplier()};
      level = AbilityLevel();
      if (level == nullptr) break;
    }
    if (level == nullptr) continue;
    // The full rest, whether the volley ran to its end or was cut short.
    const float between = level->TimeBetweenSlashes() * CooldownMultiplier();
    // Each slash, the last one too, has its own wait after it, hence count and not count - 1. With
    // a cooldown of 2, 3 slashes and 0.2 between them, rest is 2 - 0.6 = 1.4 seconds.
    const float rest = AbilityCooldown() - between * static_cast<float>(count);
    if (rest > 0.0f) {
      co_await Engine::WaitForSeconds{rest};
    } else {
      // Yielding even without a rest keeps a level with no slashes from looping forever inside one
      // frame.
      co_await Engine::NextFrame{};
    }
  }
}

}  // namespace Brannoch
