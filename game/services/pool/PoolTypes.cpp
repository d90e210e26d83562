/*
 * Registers the pool manager with the type registry as a component type.
 */
#include "game/services/pool/PoolTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/services/pool/PoolsManager.h"

namespace Brannoch {

void RegisterPoolTypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<Pool::PoolsManager>();
}

}  // namespace Brannoch
