#pragma once
#include <cstdint>

namespace Brannoch::Input {

// Stored by value in the save ("Input" record): never renumber.
enum class InputType : int32_t { UIJoystick = 1, Keyboard = 2, Gamepad = 4 };

}  // namespace Brannoch::Input
