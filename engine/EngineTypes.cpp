#include "engine/EngineTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSettings2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"

namespace Engine {

void RegisterEngineTypes() {
  TypeRegistry& registry = TypeRegistry::Instance();
  registry.RegisterComponent<Transform>();
  registry.RegisterComponent<CircleCollider2D>();
  registry.RegisterComponent<BoxCollider2D>();
  registry.RegisterComponent<Rigidbody2D>();
  registry.RegisterAsset<PhysicsSettings2D>();
  registry.RegisterComponent<PlayableDirector>();
  RegisterTimelineKind();
}

}  // namespace Engine
