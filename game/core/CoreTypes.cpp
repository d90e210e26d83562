#include "game/core/CoreTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/core/ProjectSettings.h"

namespace Brannoch {

void RegisterCoreTypes(Engine::TypeRegistry& registry) {
  registry.RegisterAsset<ProjectSettings>();
}

}  // namespace Brannoch
