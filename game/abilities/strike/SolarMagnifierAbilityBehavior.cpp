/*
 * Fires volleys of sun rays. The volley routine inherited from the base calls back for each shot,
 * and the callback takes a ray from the pool, loads it with the level's numbers and sets it going.
 * From then on the ray chases, burns and expires by itself.
 */
#include "game/abilities/strike/SolarMagnifierAbilityBehavior.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "game/abilities/common/AbilitySounds.h"
#include "game/enemies/EnemiesSpawner.h"

namespace Brannoch::Abilities {

namespace {
constexpr int32_t LAUNCH_SOUND = Engine::StringHash("Solar Magnifier Launch");

bool IsUsableRate(float rate) {
  return std::isfinite(rate) && rate > 0.0f;
}
}  // namespace

// The ray multiplies each tick's damage by this interval, so the rate decides how finely the burn
// is cut up, not how much it deals per second. A rate of 4 gives 0.25 s; 0, a negative rate or NaN
// gives 1 s.
float SolarMagnifierAbilityBehavior::DamageIntervalOf(float damageRate) {
  // A rate of 0 would space the ticks infinitely far apart: a ray that never burns.
  return 1.0f / (IsUsableRate(damageRate) ? damageRate : SAFE_DAMAGE_RATE);
}

void SolarMagnifierAbilityBehavior::SetAbilityLevel(int32_t levelId) {
  AbilityBehavior::SetAbilityLevel(levelId);
  if (const SolarMagnifierAbilityLevel* level = AbilityLevel();
      level != nullptr && !IsUsableRate(level->DamageRate())) {
    Engine::Log::Write(Engine::LogLevel::Warning, "ability.damage_rate",
                       std::string(TypeName()) + " level " + std::to_string(LevelId()) + " has a damageRate of " +
                           std::to_string(level->DamageRate()) + "; its rays burn once a second");
  }
  Restart();
}

Engine::Routine SolarMagnifierAbilityBehavior::Attack() {
  return Volley(*this, [this](const SolarMagnifierAbilityLevel& level, int32_t) {
    SpawnRay(level);
    PlayAbilitySound(LAUNCH_SOUND);
  });
}

SunRayProjectileBehavior* SolarMagnifierAbilityBehavior::SpawnRay(const SolarMagnifierAbilityLevel& level) {
  SunRayProjectileBehavior* ray = Projectiles().Take();
  if (ray == nullptr) return nullptr;
  const HeroStats hero = HeroStats::Read();
  // Every field is filled before Spawn, which scales the splash ring from the radius and burns the
  // first tick at once; a pooled ray would otherwise use its last values.
  ray->DamagePerSecond = level.DamagePerSecond();
  ray->DamageInterval = DamageIntervalOf(level.DamageRate());
  ray->AdditionalDamagePerSecond = level.AdditionalDamagePerSecond();
  ray->AdditionalDamageRadius = level.AdditionalDamageRadius();
  ray->Lifetime = level.ProjectileLifetime() * hero.durationMultiplier;
  ray->Speed = level.ProjectileSpeed();
  ray->SourceAbility = AbilityType::SolarMagnifier;
  Enemy::EnemiesSpawner* spawner = Enemy::EnemiesSpawner::Instance();
  ray->Spawn(spawner != nullptr ? spawner->GetRandomVisibleEnemy() : nullptr);
  return ray;
}

}  // namespace Brannoch::Abilities
