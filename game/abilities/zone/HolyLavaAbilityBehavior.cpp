/*
 * Throws lava bottles round the hero and hands landed ones further areas through ISpreadAreas,
 * both drawn from Placed().
 */
#include "game/abilities/zone/HolyLavaAbilityBehavior.h"

#include "engine/core/Random.h"

namespace Brannoch::Abilities {

HolyAreaNumbers HolyLavaAbilityBehavior::NumbersOf(const HolyLavaAbilityLevel& level) {
  return {.damageMultiplier = level.DamageMultiplier(),
          .tickInterval = level.TickInterval(),
          .radius = level.Radius(),
          .duration = level.Duration(),
          .source = AbilityType::HolyLava};
}

HolyLavaAreaBehavior* HolyLavaAbilityBehavior::ThrowBottle(const HolyLavaAbilityLevel& level) {
  HolyLavaAreaBehavior* area = Placed().Take();
  if (area == nullptr) return nullptr;
  const HeroStats hero = HeroStats::Read();
  // Set before the throw, since the landing asks it for spread pools; with a null source all six
  // steps pass without one.
  area->spreadSource = static_cast<ISpreadAreas*>(this);
  area->Throw(hero.center + Engine::Random::OnUnitCircle() * level.SpawnRadius(), NumbersOf(level),
              hero.sizeMultiplier);
  return area;
}

// The area is not placed yet: the caller's Pop gives it position, numbers and size.
HolyLavaAreaBehavior* HolyLavaAbilityBehavior::TakeSpreadArea() {
  HolyLavaAreaBehavior* area = Placed().Take();
  if (area != nullptr) area->spreadSource = static_cast<ISpreadAreas*>(this);
  return area;
}

}  // namespace Brannoch::Abilities
