/*
 * Turns a level into thrown bottles: PlaceBatch calls ThrowBottle for each, which takes a pooled
 * area and reads the hero anew.
 */
#include "game/abilities/zone/HolyWaterAbilityBehavior.h"

#include "engine/core/Random.h"

namespace Brannoch::Abilities {

// The radius stays unscaled, as Reach multiplies it by the size passed to Throw: 1.5 at size 2
// reaches 3.
HolyAreaNumbers HolyWaterAbilityBehavior::NumbersOf(const HolyWaterAbilityLevel& level) {
  return {.damageMultiplier = level.DamageMultiplier(),
          .tickInterval = level.TickInterval(),
          .radius = level.Radius(),
          .duration = level.Duration(),
          .source = AbilityType::HolyWater};
}

void HolyWaterAbilityBehavior::PlaceBatch(const HolyWaterAbilityLevel& level) {
  for (int32_t i = 0; i < level.Count(); ++i) {
    // With no area to be had the batch ends short; bottles already thrown fly on.
    if (ThrowBottle(level) == nullptr) break;
  }
}

HolyWaterAreaBehavior* HolyWaterAbilityBehavior::ThrowBottle(const HolyWaterAbilityLevel& level) {
  HolyWaterAreaBehavior* area = Placed().Take();
  if (area == nullptr) return nullptr;
  const HeroStats hero = HeroStats::Read();
  const float distance = level.SpawnRadius() * Engine::Random::Range(SPREAD_MIN, SPREAD_MAX);
  area->Throw(hero.center + Engine::Random::OnUnitCircle() * distance, NumbersOf(level), hero.sizeMultiplier);
  return area;
}

}  // namespace Brannoch::Abilities
