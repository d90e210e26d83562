#pragma once
// Sounds of the attacking abilities, by the hash of their authored name
// (computed at compile time where the name is a constant). The game
// controller's audio service plays them (an interface registered in the
// world wins, as tests use); a world without one plays nothing.
#include <cstdint>

#include "engine/core/StringHash.h"
#include "game/core/GameController.h"
#include "game/services/audio/IAudioManager.h"

namespace Brannoch::Abilities {

inline void PlayAbilitySound(int32_t hash) {
  if (Audio::IAudioManager* audio = GameController::AudioManager()) audio->PlaySound(hash, 1.0f, 1.0f);
}

}  // namespace Brannoch::Abilities
