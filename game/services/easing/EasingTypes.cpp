/*
 * Hands the easing manager to the type registry as this folder's one registered component.
 */
#include "game/services/easing/EasingTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/services/easing/EasingManager.h"

namespace Brannoch {

void RegisterEasingTypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<Easing::EasingManager>();
}

}  // namespace Brannoch
