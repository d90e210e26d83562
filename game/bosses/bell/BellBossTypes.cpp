/*
 * Registers the bell's bomb and behaviour components with the type registry, so that content can
 * refer to them.
 */
#include "game/bosses/bell/BellBossTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/bosses/bell/EnemyBellBehavior.h"
#include "game/bosses/bell/EnemyBellProjectile.h"

namespace Brannoch {

void RegisterBellBossTypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<Enemy::EnemyBellProjectile>();
  registry.RegisterComponent<Enemy::EnemyBellBehavior>();
}

}  // namespace Brannoch
