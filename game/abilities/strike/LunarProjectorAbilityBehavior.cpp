/*
 * Sends out a ring of eclipse rays, waits for the cooldown scaled by the hero's multiplier, and
 * repeats. Attack idles frame by frame while there is no level; SpawnRing loads the level's
 * numbers into pooled rays and spreads their start angles evenly.
 */
#include "game/abilities/strike/LunarProjectorAbilityBehavior.h"

#include "game/abilities/common/AbilitySounds.h"

namespace Brannoch::Abilities {

namespace {
constexpr int32_t LAUNCH_SOUND = Engine::StringHash("Eclipse Ray Launch");
}

Engine::Routine LunarProjectorAbilityBehavior::Attack() {
  while (true) {
    const LunarProjectorAbilityLevel* level = AbilityLevel();
    if (level == nullptr) {
      co_await Engine::NextFrame{};
      continue;
    }
    SpawnRing(*level);
    co_await Engine::WaitForSeconds{level->AbilityCooldown() * HeroStats::Read().cooldownMultiplier};
  }
}

void LunarProjectorAbilityBehavior::SpawnRing(const LunarProjectorAbilityLevel& level) {
  const HeroStats hero = HeroStats::Read();
  // The ring starts from the player's own position; the centre in the stats stands in when there
  // is no player.
  Engine::Vec2 from = hero.center;
  if (hero.player != nullptr) {
    const Engine::Vec3 at = hero.player->GetTransform().Position();
    from = {at.x, at.y};
  }
  const int32_t count = level.ProjectileCount();
  for (int32_t i = 0; i < count; ++i) {
    EclipseRayProjectileBehavior* ray = Projectiles().Take();
    if (ray == nullptr) break;
    // Launch reads the radius and lifetime and takes a first step that uses the angular speed, so
    // these must be set before it.
    ray->DamageMultiplier = level.Damage();
    ray->InitialRadius = level.InitialRadius();
    ray->ProjectileLifetime = level.ProjectileLifetime();
    ray->AngularSpeed = level.AngularSpeed();
    // Three rays start at 0, 120 and 240 degrees.
    ray->Launch(from, 360.0f / static_cast<float>(count) * static_cast<float>(i));
  }
  PlayAbilitySound(LAUNCH_SOUND);
}

}  // namespace Brannoch::Abilities
