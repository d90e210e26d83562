/*
 * Lays batches of spiky traps around the hero and supplies the spikes they scatter. The base
 * class's routine calls PlaceBatch, which gives each trap its numbers and this object as its
 * launcher. When a trap bursts it calls back into LaunchSpike, which draws from a second pool kept
 * here beside the base's pool of traps.
 */
#include "game/abilities/zone/SpikyTrapAbilityBehavior.h"

#include "game/abilities/common/AbilitySounds.h"
#include "game/abilities/zone/MinePlacement.h"

namespace Brannoch::Abilities {

void SpikyTrapAbilityBehavior::Awake() {
  PlacingAbilityBehavior::Awake();
  PrepareSpikes();
}

void SpikyTrapAbilityBehavior::OnDestroy() {
  spikes_.Destroy();
  PlacingAbilityBehavior::OnDestroy();
}

void SpikyTrapAbilityBehavior::PrepareSpikes() {
  if (spikePrefab.Get() != nullptr) spikes_.Prepare(SPIKE_POOL_NAME, spikePrefab.Get(), SPIKE_POOL_SIZE, TypeName());
}

MineNumbers SpikyTrapAbilityBehavior::NumbersOf(const SpikyTrapAbilityLevel& level, float sizeMultiplier) {
  // The hero's size multiplier widens the burst and the drawn size but not the trigger: at 1.5 a
  // damage radius of 2 becomes 3, while the trigger's reach stays as the level gives it.
  return {.damageMultiplier = level.Damage(),
          .damageRadius = level.MineDamageRadius() * sizeMultiplier,
          .triggerRadius = level.MineTriggerRadius(),
          .scale = level.MineSize() * sizeMultiplier,
          .lifetime = level.MineLifetime(),
          .source = AbilityType::SpikyTrap};
}

void SpikyTrapAbilityBehavior::PlaceBatch(const SpikyTrapAbilityLevel& level) {
  PrepareSpikes();
  const HeroStats hero = HeroStats::Read();
  const MineNumbers numbers = NumbersOf(level, hero.sizeMultiplier);
  bool placed = false;
  for (int32_t i = 0; i < level.MinesCount(); ++i) {
    SpikyTrapBehavior* trap = Placed().Take();
    if (trap == nullptr) break;
    trap->SetUp(MinePointAround(hero.center, level.MineSpawnRadius()), numbers);
    // SetUp does not touch the spike fields, so a reused trap would keep those of its last placing
    // if they were not written here.
    trap->spikesCount = level.SpikesCount();
    trap->spikeDamageMultiplier = level.SpikeDamage();
    trap->spikes = static_cast<ISpikeLauncher*>(this);
    placed = true;
  }
  if (placed) PlayAbilitySound(SET_UP_SOUND);
}

void SpikyTrapAbilityBehavior::LaunchSpike(Engine::Vec2 from, Engine::Vec2 direction, float damageMultiplier) {
  SimplePlayerProjectileBehavior* spike = spikes_.Take();
  if (spike == nullptr) return;
  spike->Init(from, direction);
  spike->DamageMultiplier = damageMultiplier;
  spike->KickBack = false;
  spike->SourceAbility = AbilityType::SpikyTrap;
}

}  // namespace Brannoch::Abilities
