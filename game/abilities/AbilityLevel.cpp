/*
 * Tests one number of a level against its rule and appends at most one fault, naming the field and
 * the value. The float and int32_t overloads share one template.
 */
#include "game/abilities/AbilityLevel.h"

#include <cmath>
#include <sstream>

namespace Brannoch::Abilities {

namespace {

// 0.5 rather than 0.500000: the value as a designer would type it.
template <class T>
std::string Number(T value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

template <class T>
void Check(const char* field, T value, LevelRule rule, std::vector<LevelFault>& faults) {
  if constexpr (std::is_floating_point_v<T>) {
    // Must come before the rules: infinity would pass Positive, NaN would pass NonNegative because
    // every comparison with it is false, and Any tests nothing.
    if (!std::isfinite(value)) {
      faults.push_back({field, "is not a finite number"});
      return;
    }
  }
  switch (rule) {
    case LevelRule::Any:
      return;
    case LevelRule::Positive:
      if (!(value > T{0})) faults.push_back({field, "is " + Number(value) + "; it must be above 0"});
      return;
    case LevelRule::NonNegative:
      if (value < T{0}) faults.push_back({field, "is " + Number(value) + "; it must not be below 0"});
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
