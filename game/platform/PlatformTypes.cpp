/*
 * Registers both persistent managers with the type registry, so that content can create them as
 * components.
 */
#include "game/platform/PlatformTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/platform/AdsManager.h"
#include "game/platform/ConsentManager.h"

namespace Brannoch {

void RegisterPlatformTypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<AdsManager>();
  registry.RegisterComponent<ConsentManager>();
}

}  // namespace Brannoch
