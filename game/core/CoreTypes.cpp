/*
 * Registers the project settings as an asset, since GameController refers to them through an
 * AssetRef, and the controllers, boot manager and loading screen behaviour as components.
 */
#include "game/core/CoreTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/core/BootManager.h"
#include "game/core/GameController.h"
#include "game/core/LoadingScreenBehavior.h"
#include "game/core/ProjectSettings.h"
#include "game/core/StageController.h"

namespace Brannoch {

void RegisterCoreTypes(Engine::TypeRegistry& registry) {
  registry.RegisterAsset<ProjectSettings>();
  registry.RegisterComponent<GameController>();
  registry.RegisterComponent<BootManager>();
  registry.RegisterComponent<LoadingScreenBehavior>();
  registry.RegisterComponent<StageController>();
}

}  // namespace Brannoch
