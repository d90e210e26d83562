/*
 * Enters the orbit abilities and the projectiles they use into the engine's type registry, in one
 * call that keeps no state of its own.
 */
#include "game/abilities/orbit/OrbitAbilityTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/abilities/orbit/ArcaneOrbsAbilityBehavior.h"
#include "game/abilities/orbit/ArcaneShieldAbilityBehavior.h"
#include "game/abilities/orbit/GuardianEyeAbilityBehavior.h"
#include "game/abilities/orbit/ShootingStarsAbilityBehavior.h"
#include "game/abilities/orbit/TimeZoneAbilityBehavior.h"
#include "game/abilities/orbit/VoidStarAbilityBehavior.h"

namespace Brannoch::Abilities {

void RegisterOrbitAbilityTypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<ArcaneShieldOrbProjectile>();
  registry.RegisterComponent<ArcaneShieldAbilityBehavior>();
  registry.RegisterComponent<ArcaneOrbProjectile>();
  registry.RegisterComponent<ArcaneOrbsAbilityBehavior>();
  // The void star has no projectile line of its own because its ring is built from this same star
  // type. The template bases are not registered either, only the concrete classes.
  registry.RegisterComponent<ShootingStarProjectile>();
  registry.RegisterComponent<ShootingStarsAbilityBehavior>();
  registry.RegisterComponent<VoidStarAbilityBehavior>();
  registry.RegisterComponent<GuardianEyeAbilityBehavior>();
  registry.RegisterComponent<TimeZoneAbilityBehavior>();
}

}  // namespace Brannoch::Abilities
