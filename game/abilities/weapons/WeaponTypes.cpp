/*
 * Enters the weapon abilities' components, and the slash component beside them, in the type
 * registry the caller supplies. It keeps no state; a new weapon behaviour needs its header
 * included above and a line of its own in the function.
 */
#include "game/abilities/weapons/WeaponTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/abilities/weapons/CastWeapons.h"
#include "game/abilities/weapons/SacredBladeAbilityBehavior.h"
#include "game/abilities/weapons/SwordSlashBehavior.h"
#include "game/abilities/weapons/SwordWeaponAbilityBehavior.h"

namespace Brannoch {

void RegisterWeaponTypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<WandWeaponAbilityBehavior>();
  registry.RegisterComponent<BowWeaponAbilityBehavior>();
  registry.RegisterComponent<ScepterWeaponAbilityBehavior>();
  registry.RegisterComponent<ElfenBowWeaponAbilityBehavior>();
  registry.RegisterComponent<SwordWeaponAbilityBehavior>();
  registry.RegisterComponent<SacredBladeAbilityBehavior>();
  registry.RegisterComponent<SwordSlashBehavior>();
}

}  // namespace Brannoch
