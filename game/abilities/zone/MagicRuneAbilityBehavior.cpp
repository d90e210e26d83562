/*
 * Lays a batch of pooled mines round the hero, sharing numbers worked out from a single reading of
 * the hero.
 */
#include "game/abilities/zone/MagicRuneAbilityBehavior.h"

#include "game/abilities/common/AbilitySounds.h"
#include "game/abilities/zone/MinePlacement.h"

namespace Brannoch::Abilities {

// Size scales the damage radius but not the trigger radius: at size 1.5 a damage radius of 2
// becomes 3, while a trigger radius of 1 stays 1.
MineNumbers MagicRuneAbilityBehavior::NumbersOf(const MagicRuneAbilityLevel& level, float sizeMultiplier) {
  return {.damageMultiplier = level.Damage(),
          .damageRadius = level.MineDamageRadius() * sizeMultiplier,
          .triggerRadius = level.MineTriggerRadius(),
          .scale = level.MineSize() * sizeMultiplier,
          .lifetime = level.MineLifetime(),
          .source = AbilityType::MagicRune};
}

void MagicRuneAbilityBehavior::PlaceBatch(const MagicRuneAbilityLevel& level) {
  const HeroStats hero = HeroStats::Read();
  const MineNumbers numbers = NumbersOf(level, hero.sizeMultiplier);
  bool placed = false;
  for (int32_t i = 0; i < level.MinesCount(); ++i) {
    MagicRuneMineBehavior* mine = Placed().Take();
    if (mine == nullptr) break;
    mine->SetUp(MinePointAround(hero.center, level.MineSpawnRadius()), numbers);
    placed = true;
  }
  // Silent when the count is zero or the first Take gives null.
  if (placed) PlayAbilitySound(SET_UP_SOUND);
}

}  // namespace Brannoch::Abilities
