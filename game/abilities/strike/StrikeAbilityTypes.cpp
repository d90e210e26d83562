/*
 * Enters the strike flash, the two lightning abilities, and the two ray abilities with their rays
 * into the type registry it is given.
 */
#include "game/abilities/strike/StrikeAbilityTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/abilities/strike/EclipseRayProjectileBehavior.h"
#include "game/abilities/strike/LightningAmuletAbilityBehavior.h"
#include "game/abilities/strike/LunarProjectorAbilityBehavior.h"
#include "game/abilities/strike/SolarMagnifierAbilityBehavior.h"
#include "game/abilities/strike/StrikeFlashBehavior.h"
#include "game/abilities/strike/SunRayProjectileBehavior.h"
#include "game/abilities/strike/ThunderRingAbilityBehavior.h"

namespace Brannoch::Abilities {

// Only concrete components are listed. The base that the lightning abilities share is an abstract
// template, so it has no entry, and a new ability built on it needs its own line.
void RegisterStrikeAbilityTypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<StrikeFlashBehavior>();
  registry.RegisterComponent<LightningAmuletAbilityBehavior>();
  registry.RegisterComponent<ThunderRingAbilityBehavior>();
  registry.RegisterComponent<SunRayProjectileBehavior>();
  registry.RegisterComponent<SolarMagnifierAbilityBehavior>();
  registry.RegisterComponent<EclipseRayProjectileBehavior>();
  registry.RegisterComponent<LunarProjectorAbilityBehavior>();
}

}  // namespace Brannoch::Abilities
