/*
 * Works out the coins a chest pays and how long its lines spin and its coins count, as stateless
 * arithmetic that clamps odd tiers and totals.
 */
#include "game/ui/chest/ChestReward.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/log/Log.h"

namespace Brannoch::UI {

int32_t ClampChestTier(int32_t tierId) {
  if (tierId >= 0 && tierId < CHEST_TIER_COUNT) return tierId;
  const int32_t clamped = std::clamp(tierId, 0, CHEST_TIER_COUNT - 1);
  Engine::Log::Write(Engine::LogLevel::Warning, "chest.tier_out_of_range",
                     "ChestWindowBehavior: chest tier " + std::to_string(tierId) + " is not 0, 1 or 2; shown as tier " +
                         std::to_string(clamped));
  return clamped;
}

int32_t ChestCoinsReward(const ChestRewardAmounts& amounts, int32_t tierId, int32_t roll) {
  // Summed in 64 bits so large amounts cannot wrap before the clamp. With the default amounts,
  // tier 2 and a roll of 49 give 100 + 100 + 49 = 249.
  const int64_t total = static_cast<int64_t>(amounts.baseRewardAmount) +
                        static_cast<int64_t>(tierId) * static_cast<int64_t>(amounts.tierRewardAmount) +
                        static_cast<int64_t>(roll);
  return static_cast<int32_t>(std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max()));
}

int32_t ChestRandomRoll(int32_t randomRewardAmount, float value01) {
  if (randomRewardAmount <= 0 || !std::isfinite(value01)) return 0;
  // Scaled in double, since a float cannot hold every large int32; 0.5 of 50 gives 25.
  const double scaled = std::floor(static_cast<double>(std::clamp(value01, 0.0f, 1.0f)) * randomRewardAmount);
  // A draw of exactly 1 would reach the excluded end.
  return std::min(static_cast<int32_t>(scaled), randomRewardAmount - 1);
}

float ChestLineDuration(const ChestTimings& timings, int32_t index) {
  return timings.linesAnimationDuration + timings.abilityAppearDelay * static_cast<float>(index);
}

float ChestCoinsDuration(const ChestTimings& timings, int32_t rewardCount) {
  // Three rewards at the defaults count for 5 + 0.5 x 1 = 5.5 s; after the 0.8 s pause that ends
  // 0.3 s after the last line's 6 s.
  return std::max(0.0f,
                  timings.linesAnimationDuration + timings.abilityAppearDelay * static_cast<float>(rewardCount - 2));
}

}  // namespace Brannoch::UI
