/*
 * Pays collected coins in whole numbers and keeps the remainder in one variable shared by all
 * coins. A pickup runs the base feedback, returns the drop to its pool, takes the hero's gold
 * multiplier (1 without a hero) and deposits what the conversion gives.
 */
#include "game/drops/CoinDropBehavior.h"

#include <cmath>
#include <limits>

#include "game/drops/IPickUpEffects.h"
#include "game/player/PlayerBehavior.h"

namespace Brannoch::Drop {
namespace {
// Process-wide on purpose: fractions of a coin are never lost between runs.
float leftoverDifference = 0.0f;
}  // namespace

int32_t CoinDropBehavior::ConvertToDeposit(int32_t amount, float goldMultiplier) {
  const double x =
      static_cast<double>(goldMultiplier) * static_cast<double>(amount) + static_cast<double>(leftoverDifference);
  if (!std::isfinite(x) || x < 0.0) return 0;
  constexpr double MAX_DEPOSIT = static_cast<double>(std::numeric_limits<int32_t>::max());
  // Tested before the cast below, since converting a double beyond the int32 range is undefined.
  if (x >= MAX_DEPOSIT) {
    leftoverDifference = 0.0f;
    return std::numeric_limits<int32_t>::max();
  }
  const double deposited = std::floor(x);
  // For an amount of 3, a multiplier of 1.25 and 0.5 carried, x is 4.25: 4 is paid and 0.25 is
  // kept.
  leftoverDifference = static_cast<float>(x - deposited);
  return static_cast<int32_t>(deposited);
}

float CoinDropBehavior::LeftoverDifference() {
  return leftoverDifference;
}
void CoinDropBehavior::ResetLeftoverDifference() {
  leftoverDifference = 0.0f;
}

void CoinDropBehavior::OnPickedUp() {
  DropBehavior::OnPickedUp();
  ReturnToPool();
  const PlayerBehavior* player = PlayerBehavior::Player();
  const float multiplier = player != nullptr ? player->GoldMultiplier() : 1.0f;
  const int32_t deposited = ConvertToDeposit(amount, multiplier);
  if (IPickUpEffects* effects = Effects()) effects->DepositGold(deposited);
}

}  // namespace Brannoch::Drop
