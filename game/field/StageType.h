#pragma once
// The layout of a stage's field. Stored by value in content.
#include <cstdint>

namespace Brannoch {

enum class StageType : int32_t { Endless = 0, VerticalEndless = 1, HorizontalEndless = 2, Rect = 3 };

}  // namespace Brannoch
