/*
 * Fills the shared TypeRegistry with the engine's components, its asset types and the content
 * kinds that need their own loader. RegisterEngineTypes is the only function and runs straight
 * through, mixing direct registrations with helpers that the material, UI and timeline code
 * supply. Nothing is returned or kept here, so the registry holds the whole result.
 */
#include "engine/EngineTypes.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/input/InputActions.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSettings2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PixelPerfectCamera.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/UITypes.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"

namespace Engine {

// A new engine component or asset type needs its own line here or in one of the helpers called
// below.
void RegisterEngineTypes() {
  TypeRegistry& registry = TypeRegistry::Instance();
  registry.RegisterComponent<Transform>();
  registry.RegisterComponent<Camera>();
  registry.RegisterComponent<PixelPerfectCamera>();
  registry.RegisterComponent<SpriteRenderer>();
  registry.RegisterComponent<SpriteMask>();
  registry.RegisterComponent<Animator>();
  registry.RegisterComponent<TextRenderer>();
  registry.RegisterComponent<LineRenderer>();
  registry.RegisterComponent<TrailRenderer>();
  registry.RegisterComponent<ParticleSystem>();
  RegisterMaterialKind(registry);
  registry.RegisterAsset<AnimatorControllerData>();
  registry.RegisterComponent<AudioSource>();
  UI::RegisterUITypes(registry);
  registry.RegisterComponent<CircleCollider2D>();
  registry.RegisterComponent<BoxCollider2D>();
  registry.RegisterComponent<Rigidbody2D>();
  registry.RegisterAsset<PhysicsSettings2D>();
  // Input actions are registered by hand with a loader built on FromJson. The cast to
  // shared_ptr<void> erases the type but shares the same ownership, so the asset is still
  // destroyed as an InputActionAsset.
  registry.RegisterAssetKind(
      {.name = std::string(InputActionAsset::KIND),
       .load = [](const Json& file,
                  ReadContext& ctx) { return std::static_pointer_cast<void>(InputActionAsset::FromJson(file, ctx)); },
       .owner = std::string(QualifiedTypeName<InputActionAsset>())});
  registry.RegisterComponent<PlayableDirector>();
  RegisterTimelineKind();
}

}  // namespace Engine
