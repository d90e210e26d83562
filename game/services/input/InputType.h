#pragma once
// The input device family the player last used; 0 means none chosen yet.
#include <cstdint>

namespace Brannoch {

enum class InputType : int32_t {
  UIJoystick = 1,
  Keyboard = 2,
  Gamepad = 4,
};

}  // namespace Brannoch
