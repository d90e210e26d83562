#include "game/GameTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/core/ProjectSettings.h"
#include "game/services/easing/EasingManager.h"

namespace Brannoch {

void RegisterTypes() {
  Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
  registry.RegisterAsset<ProjectSettings>();
  registry.RegisterComponent<Easing::EasingManager>();
}

}  // namespace Brannoch
