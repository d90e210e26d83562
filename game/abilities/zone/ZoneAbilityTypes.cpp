/*
 * Makes the zone abilities, and the areas, mines and boulder that go with them, known to the type
 * registry as components, one call for each concrete type.
 */
#include "game/abilities/zone/ZoneAbilityTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/abilities/zone/HolyLavaAbilityBehavior.h"
#include "game/abilities/zone/HolyWaterAbilityBehavior.h"
#include "game/abilities/zone/MaceBallAbilityBehavior.h"
#include "game/abilities/zone/MagicRuneAbilityBehavior.h"
#include "game/abilities/zone/RollingStoneAbilityBehavior.h"
#include "game/abilities/zone/SpikyTrapAbilityBehavior.h"

namespace Brannoch::Abilities {

void RegisterZoneAbilityTypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<HolyWaterAreaBehavior>();
  registry.RegisterComponent<HolyLavaAreaBehavior>();
  registry.RegisterComponent<HolyWaterAbilityBehavior>();
  registry.RegisterComponent<HolyLavaAbilityBehavior>();
  // The shared MineBehavior is not listed, as it leaves ExplosionSound pure virtual and cannot be
  // created itself; a further kind of mine needs its own line here.
  registry.RegisterComponent<MagicRuneMineBehavior>();
  registry.RegisterComponent<SpikyTrapBehavior>();
  registry.RegisterComponent<MagicRuneAbilityBehavior>();
  registry.RegisterComponent<SpikyTrapAbilityBehavior>();
  registry.RegisterComponent<BoulderProjectileBehavior>();
  registry.RegisterComponent<RollingStoneAbilityBehavior>();
  registry.RegisterComponent<MaceBallAbilityBehavior>();
}

}  // namespace Brannoch::Abilities
