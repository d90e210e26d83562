/*
 * Computes hero stats from a base value, the caller's multiplier or percent and a bought upgrade,
 * which counts as neutral when absent.
 */
#include "game/player/PlayerStatFormulas.h"

#include <algorithm>

namespace Brannoch::PlayerStatFormulas {

namespace {
// The upgrade's value when bought, else `otherwise`.
float UpgradeOr(const IUpgradeValues* upgrades, UpgradeType type, float otherwise) {
  if (upgrades == nullptr || !upgrades->IsUpgradeAquired(type)) return otherwise;
  return upgrades->GetUpgadeValue(type);
}
}  // namespace

float Damage(float baseDamage, float damageMultiplier, const IUpgradeValues* upgrades) {
  return baseDamage * damageMultiplier * UpgradeOr(upgrades, UpgradeType::Damage, 1.0f);
}

float MaxHP(float baseHP, float maxHPMultiplier, const IUpgradeValues* upgrades) {
  // Upgrade points are added before multiplying: base 100, upgrade 20 and multiplier 1.5 give 180.
  return (UpgradeOr(upgrades, UpgradeType::Health, 0.0f) + baseHP) * maxHPMultiplier;
}

float DamageReductionMultiplier(int initialDamageReductionPercent, float damageReductionPercent,
                                const IUpgradeValues* upgrades) {
  const float percent = 100.0f - static_cast<float>(initialDamageReductionPercent) - damageReductionPercent;
  // Percents add up, so 10 and 20 leave 0.7. Totals above 100 stop at 0, since a negative factor
  // would turn damage into healing.
  return std::max(0.0f, percent / 100.0f) * UpgradeOr(upgrades, UpgradeType::Armor, 1.0f);
}

float Healing(float hp, const IUpgradeValues* upgrades) {
  return UpgradeOr(upgrades, UpgradeType::Healing, 0.0f) + hp;
}

}  // namespace Brannoch::PlayerStatFormulas
