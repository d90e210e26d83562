#pragma once
// The damage each ability dealt in the current run, for the run's summary
// (and, later, the result screen). The damage call on an enemy records the
// hit's source once the hit is applied, so no ability counts its own.
// Owned by the world's service table; the stage controller clears it when a
// run starts.
#include <cmath>
#include <utility>
#include <vector>

#include "game/abilities/AbilityType.h"

namespace Brannoch {

class RunDamageStatistics {
 public:
  // A run holds a handful of abilities; the list never grows past this in play.
  static constexpr size_t EXPECTED_SOURCES = 64;

  RunDamageStatistics() { totals_.reserve(EXPECTED_SOURCES); }

  // Non-finite or negative amounts are not damage and are not counted.
  void Record(AbilityType source, float damage) {
    if (!std::isfinite(damage) || damage <= 0.0f) return;
    for (auto& [type, total] : totals_) {
      if (type == source) {
        total += damage;
        return;
      }
    }
    totals_.emplace_back(source, static_cast<double>(damage));
  }
  double DamageOf(AbilityType source) const {
    for (const auto& [type, total] : totals_) {
      if (type == source) return total;
    }
    return 0.0;
  }
  void Clear() { totals_.clear(); }

 private:
  std::vector<std::pair<AbilityType, double>> totals_;
};

}  // namespace Brannoch
