#include "game/GameTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/core/ProjectSettings.h"

namespace Brannoch {

void RegisterTypes() {
  Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
  registry.RegisterAsset<ProjectSettings>();
}

}  // namespace Brannoch
