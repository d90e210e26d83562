#include "game/GameTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/core/ProjectSettings.h"
#include "game/services/audio/AudioManager.h"

namespace Brannoch {

void RegisterTypes() {
  Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
  registry.RegisterAsset<ProjectSettings>();
  registry.RegisterAsset<Audio::AudioDatabase>();
  registry.RegisterComponent<Audio::AudioManager>();
}

}  // namespace Brannoch
