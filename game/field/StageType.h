#pragma once
// The layout of a stage's field. Stored by value in content.
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Fields.h"

namespace Brannoch {

enum class StageType : int32_t { Endless = 0, VerticalEndless = 1, HorizontalEndless = 2, Rect = 3 };

}  // namespace Brannoch

template <>
struct Engine::EnumNames<Brannoch::StageType> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {
      {"Endless", 0}, {"VerticalEndless", 1}, {"HorizontalEndless", 2}, {"Rect", 3}};
};
