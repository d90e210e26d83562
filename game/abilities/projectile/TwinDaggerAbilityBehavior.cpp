/*
 * Throws a full circle of daggers, then waits out the cooldown and repeats. Attack fetches the
 * level anew each cycle and idles frame by frame without one. SpawnRing aims each pooled dagger by
 * its index and plays at most one attack animation and one launch sound for the whole ring.
 */
#include "game/abilities/projectile/TwinDaggerAbilityBehavior.h"

#include "game/abilities/common/AbilitySounds.h"
#include "game/abilities/common/EnemyQueries.h"

namespace Brannoch::Abilities {

namespace {
constexpr int32_t LAUNCH_SOUND = Engine::StringHash("Twin Daggers Launch");
}

void TwinDaggerAbilityBehavior::Fields(Engine::FieldVisitor& v) {
  ProjectileAbilityBehavior::Fields(v);
  v("attackAnimDelay", attackAnimDelay);
}

Engine::Routine TwinDaggerAbilityBehavior::Attack() {
  while (true) {
    const TwinDaggerAbilityLevel* level = AbilityLevel();
    if (level == nullptr) {
      co_await Engine::NextFrame{};
      continue;
    }
    SpawnRing(*level);
    co_await Engine::WaitForSeconds{level->AbilityCooldown() * HeroStats::Read().cooldownMultiplier};
  }
}

void TwinDaggerAbilityBehavior::SpawnRing(const TwinDaggerAbilityLevel& level) {
  const HeroStats hero = HeroStats::Read();
  const int32_t count = level.ProjectileCount();
  for (int32_t i = 0; i < count; ++i) {
    SimplePlayerProjectileBehavior* dagger = Projectiles().Take();
    if (dagger == nullptr) break;
    // Four daggers leave at 0, 90, 180 and 270 degrees; a count of 0 skips the loop, so it is
    // never divided by.
    const Engine::Vec2 direction = UpTurnedBy(360.0f / static_cast<float>(count) * static_cast<float>(i));
    dagger->Init(hero.center, direction);
    dagger->DamageMultiplier = level.Damage();
    dagger->KickBack = true;
    dagger->SourceAbility = AbilityType::TwinDagger;
    // Tied to the first dagger, so a ring that gets no dagger at all plays no animation.
    if (i == 0) animation_.Play(PlayerAttackAnimation::FacingOf({}, hero.lookDirection), false, attackAnimDelay);
  }
  PlayAbilitySound(LAUNCH_SOUND);
}

}  // namespace Brannoch::Abilities
