#pragma once
// The formulas behind the hero's stats that mix the character, the
// abilities and the permanent upgrades. Each stat is computed from its base
// every time, so an ability passes its complete multiplier (or percent), not
// an increment; an upgrade that is not bought (or no upgrades service at all)
// leaves the value as the character and abilities make it.
#include "game/meta/IUpgradeValues.h"

namespace Brannoch::PlayerStatFormulas {

// Base damage x the abilities' multiplier, x the Damage upgrade's value when bought.
float Damage(float baseDamage, float damageMultiplier, const IUpgradeValues* upgrades);
// (Health upgrade's points + base HP) x the abilities' multiplier.
float MaxHP(float baseHP, float maxHPMultiplier, const IUpgradeValues* upgrades);
// The factor on every hit taken: (100 - the authored percent - the abilities'
// percent) / 100, x the Armor upgrade's value when bought. Never below 0, so
// reductions past 100 percent make the hero immune instead of healing it.
float DamageReductionMultiplier(int initialDamageReductionPercent, float damageReductionPercent,
                                const IUpgradeValues* upgrades);
// HP a heal of `hp` restores: the Healing upgrade's points are added.
float Healing(float hp, const IUpgradeValues* upgrades);

}  // namespace Brannoch::PlayerStatFormulas
