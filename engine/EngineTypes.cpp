#include "engine/EngineTypes.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UITypes.h"

namespace Engine {

void RegisterEngineTypes() {
  TypeRegistry& registry = TypeRegistry::Instance();
  registry.RegisterComponent<Transform>();
  registry.RegisterComponent<Camera>();
  registry.RegisterComponent<SpriteRenderer>();
  registry.RegisterComponent<Animator>();
  registry.RegisterAsset<AnimatorControllerData>();
  registry.RegisterComponent<AudioSource>();
  UI::RegisterUITypes(registry);
}

}  // namespace Engine
