#include "engine/EngineTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"

namespace Engine {

void RegisterEngineTypes() {
  TypeRegistry& registry = TypeRegistry::Instance();
  registry.RegisterComponent<Transform>();
  registry.RegisterComponent<AudioSource>();
}

}  // namespace Engine
