/*
 * Registers the projectile abilities and their projectile components with the engine's type
 * registry, along with SpinBehavior.
 */
#include "game/abilities/projectile/ProjectileAbilityTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/abilities/common/SpinBehavior.h"
#include "game/abilities/projectile/BoomerangAbilityBehavior.h"
#include "game/abilities/projectile/FireballAbilityBehavior.h"
#include "game/abilities/projectile/FlyingDaggerAbilityBehavior.h"
#include "game/abilities/projectile/IceShardAbilityBehavior.h"
#include "game/abilities/projectile/MeteorAbilityBehavior.h"
#include "game/abilities/projectile/RecoilerAbilityBehavior.h"
#include "game/abilities/projectile/SilverStakesAbilityBehavior.h"
#include "game/abilities/projectile/TwinDaggerAbilityBehavior.h"

namespace Brannoch::Abilities {

// Each projectile kind listed here comes ahead of the ability of the same name. A new ability
// needs its own call, plus one for its projectile if that kind is not registered yet.
void RegisterProjectileAbilityTypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<SpinBehavior>();
  registry.RegisterComponent<FireballProjectileBehavior>();
  registry.RegisterComponent<FireballAbilityBehavior>();
  registry.RegisterComponent<MeteorProjectileBehavior>();
  registry.RegisterComponent<MeteorAbilityBehavior>();
  registry.RegisterComponent<IceShardProjectileBehavior>();
  registry.RegisterComponent<IceShardAbilityBehavior>();
  // No projectile call goes with this one: silver stakes throw the ice shard's projectile,
  // registered above.
  registry.RegisterComponent<SilverStakesAbilityBehavior>();
  registry.RegisterComponent<FlyingDaggerProjectileBehavior>();
  registry.RegisterComponent<FlyingDaggerAbilityBehavior>();
  // Twin daggers throw SimplePlayerProjectileBehavior, a plain player projectile that this
  // function does not register.
  registry.RegisterComponent<TwinDaggerAbilityBehavior>();
  registry.RegisterComponent<BoomerangProjectileBehavior>();
  registry.RegisterComponent<BoomerangAbilityBehavior>();
  registry.RegisterComponent<RecoilerProjectileBehavior>();
  registry.RegisterComponent<RecoilerAbilityBehavior>();
}

}  // namespace Brannoch::Abilities
