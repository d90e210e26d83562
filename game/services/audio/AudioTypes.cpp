/*
 * Registers the audio database as an asset type and the audio manager as a component type with the
 * given registry.
 */
#include "game/services/audio/AudioTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/services/audio/AudioDatabase.h"
#include "game/services/audio/AudioManager.h"

namespace Brannoch {

void RegisterAudioTypes(Engine::TypeRegistry& registry) {
  registry.RegisterAsset<Audio::AudioDatabase>();
  registry.RegisterComponent<Audio::AudioManager>();
}

}  // namespace Brannoch
