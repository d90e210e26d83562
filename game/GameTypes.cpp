#include "game/GameTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/core/ProjectSettings.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/pool/PoolsManager.h"

namespace Brannoch {

void RegisterTypes() {
  Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
  registry.RegisterAsset<ProjectSettings>();
  registry.RegisterAsset<Audio::AudioDatabase>();
  registry.RegisterComponent<Audio::AudioManager>();
  registry.RegisterComponent<Easing::EasingManager>();
  registry.RegisterComponent<Pool::PoolsManager>();
}

}  // namespace Brannoch
