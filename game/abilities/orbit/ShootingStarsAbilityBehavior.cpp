/*
 * Runs the ring as an endless coroutine: spawn, wait, close, rest, repeat. The base class places
 * the stars each frame from stars_ and the radius multiplier, which this cycle fills and tweens.
 */
#include "game/abilities/orbit/ShootingStarsAbilityBehavior.h"

#include <algorithm>

#include "game/abilities/common/AbilitySounds.h"

namespace Brannoch::Abilities {

namespace {
constexpr int32_t HIDE_SOUND = Engine::StringHash("Shooting Stars Launch");
}

void ShootingStarsAbilityBehavior::SetAbilityLevel(int32_t levelId) {
  StarRingAbilityBehavior::SetAbilityLevel(levelId);
  StopRoutine(routine_);
  routine_ = {};
  StopRadiusTween();
  StopStars();
  // Without a level or while inactive, no cycle starts.
  if (AbilityLevel() == nullptr || !IsActiveAndEnabled()) return;
  routine_ = StartRoutine(Cycle());
}

Engine::Routine ShootingStarsAbilityBehavior::Cycle() {
  while (true) {
    const ShootingStartAbilityLevel* level = AbilityLevel();
    if (level == nullptr) {
      co_await Engine::NextFrame{};
      continue;
    }
    const HeroStats hero = HeroStats::Read();
    const float lifetime = level->ProjectileLifetime() * hero.durationMultiplier;
    const float cooldown = level->AbilityCooldown() * hero.cooldownMultiplier;
    SpawnStars(level->ProjectilesCount(), level->Damage());
    // The close starts one tween early so that it ends with the lifetime: a lifetime of 3 waits
    // 2.5 seconds, then shrinks for 0.5.
    co_await Engine::WaitForSeconds{lifetime - ShootingStarProjectile::TWEEN_DURATION};
    for (const Engine::Ref<ShootingStarProjectile>& ref : stars_) {
      if (ShootingStarProjectile* star = ref.Get(); star != nullptr && star->GetGameObject().ActiveSelf()) {
        star->Shrink();
      }
    }
    TweenRadius(1.0f, 0.0f);
    PlayAbilitySound(HIDE_SOUND);
    // Counted from the start of the close: lifetime 3 and cooldown 5 rest for 2 seconds, and
    // cooldown 2 rests for MIN_REST.
    co_await Engine::WaitForSeconds{std::max(MIN_REST, cooldown - lifetime)};
    // SpawnStars appends, so old entries left here could count a reused star twice in the ring.
    stars_.clear();
  }
}

void ShootingStarsAbilityBehavior::OnClearing() {
  StopRoutine(routine_);
  routine_ = {};
}

}  // namespace Brannoch::Abilities
