#pragma once
#include <cstdint>

// The kind of device the game runs on, as far as the game cares: phones
// show touch controls and may offer rewarded advertisements.
enum class GamePlatformProfile : int32_t {
  Desktop = 1,
  Mobile = 2,
};
