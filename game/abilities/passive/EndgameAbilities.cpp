/*
 * Pays out a heal or gold each time a level is applied. Both overrides let the base set the level
 * first, then read it back, and do nothing if there is none. No record of past payouts is kept, so
 * applying the same level again pays again.
 */
#include "game/abilities/passive/EndgameAbilities.h"

#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "game/core/GameController.h"
#include "game/player/PlayerBehavior.h"
#include "game/save/CurrencySave.h"

namespace Brannoch {

void HealEndgameAbilityBehavior::SetAbilityLevel(int32_t levelId) {
  AbilityBehavior::SetAbilityLevel(levelId);
  const Abilities::HealEndgameAbilityLevel* level = AbilityLevel();
  PlayerBehavior* player = PlayerBehavior::Player();
  if (level == nullptr || player == nullptr) return;
  player->RestoreHP(static_cast<float>(level->HealPersentage()));
}

// The product is taken in double, which holds every int32 exactly; float does not above
// 16,777,216.
int32_t GoldEndgameAbilityBehavior::RewardAmount(int32_t gold, float multiplier) {
  // Ties go to the even neighbour under the default rounding mode.
  const double amount = std::nearbyint(static_cast<double>(gold) * static_cast<double>(multiplier));
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(amount)) return 0;
  // Casting an out-of-range double is undefined too, so 2,000,000,000 x 1.5 returns 2,147,483,647.
  if (amount >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (amount <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(amount);
}

void GoldEndgameAbilityBehavior::SetAbilityLevel(int32_t levelId) {
  AbilityBehavior::SetAbilityLevel(levelId);
  const Abilities::GoldEndgameAbilityLevel* level = AbilityLevel();
  if (level == nullptr) return;
  PlayerBehavior* player = PlayerBehavior::Player();
  // With no player the reward is paid unscaled.
  const float multiplier = player != nullptr ? player->GoldMultiplier() : 1.0f;
  Save::CurrencySave* tempGold = GameController::TempGold();
  if (tempGold == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Warning, "ability.no_run_gold",
                       "GoldEndgameAbilityBehavior found no run gold to deposit into; the reward is lost");
    return;
  }
  tempGold->Deposit(RewardAmount(level->GoldAmount(), multiplier));
}

}  // namespace Brannoch
