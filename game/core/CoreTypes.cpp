#include "game/core/CoreTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/core/ProjectSettings.h"
#include "game/core/StageController.h"

namespace Brannoch {

void RegisterCoreTypes(Engine::TypeRegistry& registry) {
  registry.RegisterAsset<ProjectSettings>();
  registry.RegisterComponent<StageController>();
}

}  // namespace Brannoch
