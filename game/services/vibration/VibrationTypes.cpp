/*
 * Registers the vibration manager with the type registry as a component type.
 */
#include "game/services/vibration/VibrationTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/services/vibration/VibrationManager.h"

namespace Brannoch {

void RegisterVibrationTypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<Vibration::VibrationManager>();
}

}  // namespace Brannoch
