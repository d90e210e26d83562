#pragma once
// The horde clip's authored choices. Stored by value in stage timelines, so the numbers never change.
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Fields.h"

namespace Brannoch::Timeline {

// LockOnce charges along the direction taken when the charge began;
// RetargetThenLock homes on the hero for `lockAfter` seconds first.
enum class HordeMoveStyle : int32_t { LockOnce = 0, RetargetThenLock = 1 };
enum class HordeDirection : int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };
// Where the horde comes from: all around the hero, one side, or an angle.
enum class HordeDirectionMode : int32_t { Circular = 0, Fixed = 1, CustomAngle = 2 };
enum class HordePhase : int32_t { Form = 0, Charge = 1 };

}  // namespace Brannoch::Timeline

template <>
struct Engine::EnumNames<Brannoch::Timeline::HordeMoveStyle> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {{"LockOnce", 0}, {"RetargetThenLock", 1}};
};
template <>
struct Engine::EnumNames<Brannoch::Timeline::HordeDirection> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {{"Left", 0}, {"Right", 1}, {"Top", 2}, {"Bottom", 3}};
};
template <>
struct Engine::EnumNames<Brannoch::Timeline::HordeDirectionMode> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {{"Circular", 0}, {"Fixed", 1}, {"CustomAngle", 2}};
};
template <>
struct Engine::EnumNames<Brannoch::Timeline::HordePhase> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {{"Form", 0}, {"Charge", 1}};
};
