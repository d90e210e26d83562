/*
 * Hands the slime bosses' behaviours, their two events handlers and the sky sword projectile to
 * the engine's type registry; another component for these bosses needs its own line here before
 * content can name it.
 */
#include "game/bosses/slime/SlimeBossTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/bosses/slime/EnemyMegaSlimeBehavior.h"
#include "game/bosses/slime/EnemyMegaSlimeProjectileBehavior.h"
#include "game/bosses/slime/PrinceTerronBehavior.h"

namespace Brannoch {

void RegisterSlimeBossTypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<Enemy::EnemyMegaSlimeProjectileBehavior>();
  registry.RegisterComponent<Enemy::EnemyMegaSlimeBehavior>();
  registry.RegisterComponent<Enemy::MegaSlimeEventsHandler>();
  registry.RegisterComponent<Enemy::PrinceTerronBehavior>();
  registry.RegisterComponent<PrinceTerronEventsHandler>();
}

}  // namespace Brannoch
