#pragma once
// Every ability of the catalogue, stored by value in the save file and in
// content. The save records need only its width; the catalogue defines the values.
#include <cstdint>

namespace Brannoch {

enum class AbilityType : int32_t;

}  // namespace Brannoch
