/*
 * Launches one set of stakes and ends, with no cooldown loop; a fresh set comes when the base
 * class restarts the routine, as it does on a level change.
 */
#include "game/abilities/projectile/SilverStakesAbilityBehavior.h"

#include "engine/core/Random.h"
#include "game/abilities/common/AbilitySounds.h"

namespace Brannoch::Abilities {

namespace {
constexpr int32_t LAUNCH_SOUND = Engine::StringHash("Silver Stakes Launch");
}

Engine::Routine SilverStakesAbilityBehavior::Attack() {
  if (const SilverStakesAbilityLevel* level = AbilityLevel()) SpawnStakes(*level);
  // The body has no co_await, so this is what makes it a coroutine.
  co_return;
}

void SilverStakesAbilityBehavior::SpawnStakes(const SilverStakesAbilityLevel& level) {
  const HeroStats hero = HeroStats::Read();
  const float scale = level.ProjectileSize() * hero.sizeMultiplier;
  for (int32_t i = 0; i < level.ProjectilesCount(); ++i) {
    IceShardProjectileBehavior* stake = Projectiles().Take();
    if (stake == nullptr) break;
    // Each direction is drawn separately, so the stakes are not evenly spaced.
    stake->Launch(hero.center, Engine::Random::OnUnitCircle(), level.ProjectileSpeed(), scale, level.Damage(),
                  AbilityType::SilverStakes);
  }
  PlayAbilitySound(LAUNCH_SOUND);
}

}  // namespace Brannoch::Abilities
