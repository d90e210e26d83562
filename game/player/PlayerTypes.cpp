/*
 * Registers the character database as an asset and the hero's behaviours as components, all
 * through the one registry the caller passes in. It keeps no state of its own.
 */
#include "game/player/PlayerTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/player/CharacterBehavior.h"
#include "game/player/CharacterData.h"
#include "game/player/FollowPlayerBehavior.h"
#include "game/player/HealthbarBehavior.h"
#include "game/player/PlayerBehavior.h"
#include "game/player/PlayerEnemyCollisionHelper.h"
#include "game/player/SimplePlayerProjectileBehavior.h"

namespace Brannoch {

void RegisterPlayerTypes(Engine::TypeRegistry& registry) {
  registry.RegisterAsset<CharactersDatabase>();
  registry.RegisterComponent<PlayerBehavior>();
  registry.RegisterComponent<PlayerEnemyCollisionHelper>();
  // The projectile base can be instantiated as it stands, so it gets an entry beside the class
  // derived from it.
  registry.RegisterComponent<ProjectileBehavior>();
  registry.RegisterComponent<SimplePlayerProjectileBehavior>();
  registry.RegisterComponent<CharacterBehavior>();
  registry.RegisterComponent<HealthbarBehavior>();
  registry.RegisterComponent<FollowPlayerBehavior>();
}

}  // namespace Brannoch
