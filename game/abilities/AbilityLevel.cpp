#include "game/abilities/AbilityLevel.h"

#include <cmath>

namespace Brannoch::Abilities {

namespace {

template <class T>
void Check(const char* field, T value, LevelRule rule, std::vector<LevelFault>& faults) {
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(value)) {
      faults.push_back({field, "is not a finite number"});
      return;
    }
  }
  switch (rule) {
    case LevelRule::Any:
      return;
    case LevelRule::Positive:
      if (!(value > T{0})) faults.push_back({field, "is " + std::to_string(value) + "; it must be above 0"});
      return;
    case LevelRule::NonNegative:
      if (value < T{0}) faults.push_back({field, "is " + std::to_string(value) + "; it must not be below 0"});
      return;
  }
}

}  // namespace

void CheckLevelValue(const char* field, float value, LevelRule rule, std::vector<LevelFault>& faults) {
  Check(field, value, rule, faults);
}

void CheckLevelValue(const char* field, int32_t value, LevelRule rule, std::vector<LevelFault>& faults) {
  Check(field, value, rule, faults);
}

}  // namespace Brannoch::Abilities
