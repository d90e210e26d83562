/*
 * Enters the ability types into one type registry in a single pass. Data kinds and the database go
 * first, then the manager and the passive and endgame behaviours one by one. The weapon,
 * projectile, orbit and strike groups come last, each through a function of its own.
 */
#include "game/abilities/AbilityTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/abilities/AbilitiesDatabase.h"
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/manager/AbilityManager.h"
#include "game/abilities/orbit/OrbitAbilityTypes.h"
#include "game/abilities/passive/EndgameAbilities.h"
#include "game/abilities/passive/PassiveStatAbilities.h"
#include "game/abilities/passive/RestoreHPAbilityBehavior.h"
#include "game/abilities/projectile/ProjectileAbilityTypes.h"
#include "game/abilities/strike/StrikeAbilityTypes.h"
#include "game/abilities/weapons/WeaponTypes.h"

namespace Brannoch {

void RegisterAbilityTypes(Engine::TypeRegistry& registry) {
  Abilities::RegisterAbilityDataKinds(registry);
  Abilities::RegisterAbilitiesDatabase(registry);
  // The type is a template argument, so a component is named here at compile time; a new passive
  // behaviour needs its own line in this list.
  registry.RegisterComponent<AbilityManager>();
  registry.RegisterComponent<MagnetAbilityBehavior>();
  registry.RegisterComponent<SportShoesAbilityBehavior>();
  registry.RegisterComponent<DamageAbilityBehavior>();
  registry.RegisterComponent<MaxHPAbilityBehavior>();
  registry.RegisterComponent<XPAbilityBehavior>();
  registry.RegisterComponent<CooldownAbilityBehavior>();
  registry.RegisterComponent<RestoreHPAbilityBehavior>();
  registry.RegisterComponent<DamageReductionAbilityBehavior>();
  registry.RegisterComponent<ProjectileSpeedAbilityBehavior>();
  registry.RegisterComponent<SizeAbilityBehavior>();
  registry.RegisterComponent<DurationAbilityBehavior>();
  registry.RegisterComponent<GoldAbilityBehavior>();
  registry.RegisterComponent<PierceAbilityBehavior>();
  // Classes of their own, apart from the RestoreHP and Gold behaviours above, so those lines do
  // not cover them.
  registry.RegisterComponent<HealEndgameAbilityBehavior>();
  registry.RegisterComponent<GoldEndgameAbilityBehavior>();
  RegisterWeaponTypes(registry);
  Abilities::RegisterProjectileAbilityTypes(registry);
  Abilities::RegisterOrbitAbilityTypes(registry);
  Abilities::RegisterStrikeAbilityTypes(registry);
}

}  // namespace Brannoch
