#pragma once
// The chest's numbers, apart from the window that shows them: the coins a
// chest pays and the timings of its reveal. Kept as plain functions so
// every tier and every guard is tested without a window.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace Brannoch::UI {

// Chests come in three tiers: one, three or five rewards.
inline constexpr int32_t CHEST_TIER_COUNT = 3;
// A tier's colour and pitch lists name one entry per reward line.
inline constexpr int32_t CHEST_LINES_PER_TIER = 5;

struct ChestRewardAmounts {
  int32_t baseRewardAmount = 100;   // gold of every chest
  int32_t tierRewardAmount = 50;    // more gold per tier
  int32_t randomRewardAmount = 50;  // up to this much (exclusive) more, drawn
};

// A tier id the window can index: 0..2; anything else is the nearest, after
// one warning naming it.
int32_t ClampChestTier(int32_t tierId);

// base + tier x tierAmount + roll, where `roll` is the uniform draw in
// [0, randomRewardAmount). Saturates instead of overflowing and never pays
// less than nothing: authored amounts are content, and content may be wrong.
int32_t ChestCoinsReward(const ChestRewardAmounts& amounts, int32_t tierId, int32_t roll);

// The draw for `ChestCoinsReward`: a uniform integer in [0, randomRewardAmount)
// from `value01` in [0, 1); 0 when the amount is 0 or less.
int32_t ChestRandomRoll(int32_t randomRewardAmount, float value01);

// Entry `index` of a tier's list, the last entry past its end (a list
// shorter than the lines it colours), `fallback` for an empty list.
template <class T>
T ChestTierEntry(const std::vector<T>& entries, int32_t index, T fallback) {
  if (entries.empty()) return fallback;
  if (index < 0) return entries.front();
  const size_t i = static_cast<size_t>(index);
  return i < entries.size() ? entries[i] : entries.back();
}

// Seconds of real time, from the window's opening.
struct ChestTimings {
  float linesAnimationDuration = 5.0f;  // the first line's spin
  float abilityAppearDelay = 0.5f;      // each further line spins this much longer
};
// How long line `index` spins, counted from its launch.
float ChestLineDuration(const ChestTimings& timings, int32_t index);
// How long the coins count (after the 0.8 s pause) for `rewardCount` lines.
float ChestCoinsDuration(const ChestTimings& timings, int32_t rewardCount);

}  // namespace Brannoch::UI
