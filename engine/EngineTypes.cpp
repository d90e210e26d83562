#include "engine/EngineTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/input/InputActions.h"

namespace Engine {

void RegisterEngineTypes() {
  TypeRegistry& registry = TypeRegistry::Instance();
  registry.RegisterComponent<Transform>();
  registry.RegisterComponent<AudioSource>();
  registry.RegisterAssetKind({std::string(InputActionAsset::KIND), [](const Json& file, ReadContext& ctx) {
                                return std::static_pointer_cast<void>(InputActionAsset::FromJson(file, ctx));
                              }});
}

}  // namespace Engine
