/*
 * Makes the enemy assets and components known to the given registry, leaving the database to its
 * own registration function.
 */
#include "game/enemies/EnemyTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/enemies/DissolveSettings.h"
#include "game/enemies/EnemiesDatabase.h"
#include "game/enemies/EnemiesSpawner.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/enemies/EnemyMagicWaveBehavior.h"
#include "game/enemies/MeleeMiniBossBehavior.h"
#include "game/enemies/RangedEnemyBehavior.h"
#include "game/enemies/SimpleEnemyProjectileBehavior.h"

namespace Brannoch {

void RegisterEnemyTypes(Engine::TypeRegistry& registry) {
  RegisterEnemiesDatabase(registry);
  registry.RegisterAsset<Enemy::DissolveSettings>();
  registry.RegisterComponent<Enemy::EnemyBehavior>();
  registry.RegisterComponent<Enemy::MeleeMiniBossBehavior>();
  registry.RegisterComponent<Enemy::RangedEnemyBehavior>();
  // Derives from EnemyBehavior yet has its own line, since each call names one class; a new
  // behaviour class needs a line here as well.
  registry.RegisterComponent<Enemy::EnemyMagicWaveBehavior>();
  registry.RegisterComponent<Enemy::EnemiesSpawner>();
  registry.RegisterComponent<Enemy::SimpleEnemyProjectileBehavior>();
}

}  // namespace Brannoch
