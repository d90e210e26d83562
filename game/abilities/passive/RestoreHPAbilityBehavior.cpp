/*
 * Heals from a single coroutine that Init starts and Clear stops; a level change needs no restart
 * because each pass reads the level and player again.
 */
#include "game/abilities/passive/RestoreHPAbilityBehavior.h"

#include <algorithm>

#include "game/player/PlayerBehavior.h"

namespace Brannoch {

void RestoreHPAbilityBehavior::Init(Abilities::AbilityData* data, int32_t levelId) {
  AbilityBehavior::Init(data, levelId);
  if (Data() == nullptr) return;
  // A second Init would otherwise leave two loops healing side by side.
  StopRoutine(routine_);
  routine_ = StartRoutine(HealRoutine());
}

void RestoreHPAbilityBehavior::Clear() {
  StopRoutine(routine_);
  AbilityBehavior::Clear();
}

Engine::Routine RestoreHPAbilityBehavior::HealRoutine() {
  while (true) {
    const Abilities::RestoreHPAbilityLevel* level = AbilityLevel();
    PlayerBehavior* player = PlayerBehavior::Player();
    float wait = MIN_WAIT;
    if (level != nullptr && player != nullptr) {
      player->RestoreHP(static_cast<float>(level->RestoredHPPercent()));
      // A cooldown of 2 with a multiplier of 0.5 waits 1 second.
      wait = std::max(MIN_WAIT, level->Cooldown() * player->CooldownMultiplier());
    } else if (level != nullptr) {
      // With no player the loop stays alive and tries again after the unscaled cooldown.
      wait = std::max(MIN_WAIT, level->Cooldown());
    }
    co_await Engine::WaitForSeconds{wait};
  }
}

}  // namespace Brannoch
