/*
 * Throws blades in pairs for as long as the routine runs. Attack waits a frame at a time while
 * there is no level, then alternates SpawnPair with a cooldown wait. SpawnPair plays the hero's
 * attack animation, loads the level's numbers into pooled blades and launches them from the hero's
 * centre.
 */
#include "game/abilities/projectile/RecoilerAbilityBehavior.h"

#include "game/abilities/common/AbilitySounds.h"

namespace Brannoch::Abilities {

namespace {
constexpr int32_t LAUNCH_SOUND = Engine::StringHash("Recoiler Launch");
constexpr float START_ANGLES[] = {0.0f, 180.0f};
}  // namespace

void RecoilerAbilityBehavior::Fields(Engine::FieldVisitor& v) {
  ProjectileAbilityBehavior::Fields(v);
  v("attackAnimDelay", attackAnimDelay);
}

Engine::Routine RecoilerAbilityBehavior::Attack() {
  while (true) {
    const RecoilerAbilityLevel* level = AbilityLevel();
    if (level == nullptr) {
      co_await Engine::NextFrame{};
      continue;
    }
    SpawnPair(*level);
    // The multiplier is read anew each cycle: a cooldown of 4 s at 0.5 waits 2 s.
    co_await Engine::WaitForSeconds{level->AbilityCooldown() * HeroStats::Read().cooldownMultiplier};
  }
}

void RecoilerAbilityBehavior::SpawnPair(const RecoilerAbilityLevel& level) {
  const HeroStats hero = HeroStats::Read();
  animation_.Play(PlayerAttackAnimation::FacingOf({}, hero.lookDirection), false, attackAnimDelay);
  for (float startAngle : START_ANGLES) {
    RecoilerProjectileBehavior* blade = Projectiles().Take();
    if (blade == nullptr) break;
    // Launch reads lifetime, distance and size to work out the flight, so they must be set first.
    blade->DamageMultiplier = level.Damage();
    blade->ProjectileLifetime = level.ProjectileLifetime();
    blade->ProjectileTravelDistance = level.ProjectileTravelDistance();
    blade->Size = level.ProjectileSize();
    blade->AngularSpeed = level.AngularSpeed();
    blade->Launch(hero.center, startAngle);
  }
  PlayAbilitySound(LAUNCH_SOUND);
}

}  // namespace Brannoch::Abilities
