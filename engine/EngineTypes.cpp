#include "engine/EngineTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/UITypes.h"

namespace Engine {

void RegisterEngineTypes() {
  TypeRegistry& registry = TypeRegistry::Instance();
  registry.RegisterComponent<Transform>();
  UI::RegisterUITypes(registry);
}

}  // namespace Engine
