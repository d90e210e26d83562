/*
 * Releases a burst of ice shards each cooldown and ends each burst with its own timer. A burst
 * lives in a slot of volleys_ that holds its shards and its expiry; Expire stops the shards still
 * active and empties the slot. Bursts may overlap when the lifetime outlasts the cooldown.
 */
#include "game/abilities/projectile/IceShardAbilityBehavior.h"

#include "engine/core/Random.h"
#include "game/abilities/common/AbilitySounds.h"
#include "game/services/easing/EasingManager.h"

namespace Brannoch::Abilities {

namespace {
constexpr int32_t LAUNCH_SOUND = Engine::StringHash("Ice Shard Launch");
}

Engine::Routine IceShardAbilityBehavior::Attack() {
  while (true) {
    const IceShardAbilityLevel* level = AbilityLevel();
    if (level == nullptr) {
      co_await Engine::NextFrame{};
      continue;
    }
    SpawnVolley(*level);
    co_await Engine::WaitForSeconds{level->AbilityCooldown() * HeroStats::Read().cooldownMultiplier};
  }
}

void IceShardAbilityBehavior::SpawnVolley(const IceShardAbilityLevel& level) {
  size_t slot = 0;
  while (slot < volleys_.size() && volleys_[slot].expiry.IsActive()) ++slot;
  if (slot == volleys_.size()) volleys_.emplace_back();
  Volley& volley = volleys_[slot];
  volley.shards.clear();

  const HeroStats hero = HeroStats::Read();
  const float scale = level.ProjectileSize() * hero.sizeMultiplier;
  for (int32_t i = 0; i < level.ProjectilesCount(); ++i) {
    IceShardProjectileBehavior* shard = Projectiles().Take();
    if (shard == nullptr) break;
    shard->Launch(hero.center, Engine::Random::OnUnitCircle(), level.ProjectileSpeed(), scale, level.Damage(),
                  AbilityType::IceShard);
    volley.shards.push_back(shard);
  }
  PlayAbilitySound(LAUNCH_SOUND);
  const float lifetime = level.ProjectileLifetime() * hero.durationMultiplier;
  // The timer keeps the slot's index, not a reference, because a later emplace_back may move the
  // slots in memory.
  volley.expiry = Easing::EasingManager::DoAfter(*this, lifetime, [this, slot] { Expire(slot); });
}

void IceShardAbilityBehavior::Expire(size_t slot) {
  if (slot >= volleys_.size()) return;
  for (const Engine::Ref<IceShardProjectileBehavior>& ref : volleys_[slot].shards) {
    if (IceShardProjectileBehavior* shard = ref.Get(); shard != nullptr && shard->GetGameObject().ActiveSelf()) {
      shard->Stop();
    }
  }
  volleys_[slot].shards.clear();
}

// Cancels the timers and forgets the shards without deactivating them here; the slots themselves
// stay for reuse.
void IceShardAbilityBehavior::OnStopped() {
  for (Volley& volley : volleys_) {
    volley.expiry.Stop();
    volley.shards.clear();
  }
}

size_t IceShardAbilityBehavior::PendingVolleys() const {
  size_t pending = 0;
  for (const Volley& volley : volleys_) pending += volley.expiry.IsActive() ? 1 : 0;
  return pending;
}

}  // namespace Brannoch::Abilities
