/*
 * Opens one ring per applied level and leaves it out, with no timer; the base class keeps it
 * turning.
 */
#include "game/abilities/orbit/VoidStarAbilityBehavior.h"

#include "game/abilities/common/AbilitySounds.h"

namespace Brannoch::Abilities {

namespace {
constexpr int32_t LAUNCH_SOUND = Engine::StringHash("Void Stars Launch");
}

void VoidStarAbilityBehavior::Init(AbilityData* data, int32_t levelId) {
  StarRingAbilityBehavior::Init(data, levelId);
  if (Data() != nullptr) PlayAbilitySound(LAUNCH_SOUND);
}

void VoidStarAbilityBehavior::SetAbilityLevel(int32_t levelId) {
  StarRingAbilityBehavior::SetAbilityLevel(levelId);
  // SpawnStars appends, so without this 3 old and 4 new stars would share one ring of 7.
  StopStars();
  if (const VoidStartAbilityLevel* level = AbilityLevel()) SpawnStars(level->ProjectilesCount(), level->Damage());
}

}  // namespace Brannoch::Abilities
