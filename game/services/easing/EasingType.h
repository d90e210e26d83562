#pragma once
// The easing curves by number. Authored data and the save file store the
// number, so the values never change; a number outside the table eases
// linearly (the curve returns t).
#include <cstdint>

#include "engine/core/Fields.h"

namespace Brannoch::Easing {

enum class EasingType : int32_t {
  Linear = 0,
  QuadIn = 1,
  QuadOut = 2,
  QuadOutIn = 3,  // the quadratic in-out curve, under its historical name
  CubicIn = 4,
  CubicOut = 5,
  CubicInOut = 6,
  QuartIn = 7,
  QuartOut = 8,
  QuartInOut = 9,
  QuintIn = 10,
  QuintOut = 11,
  QuintInOut = 12,
  SineIn = 13,
  SineOut = 14,
  SineInOut = 15,
  CircIn = 16,
  CircOut = 17,
  CircInOut = 18,
  ExpoIn = 19,
  ExpoOut = 20,
  ExpoInOut = 21,
  ElasticIn = 22,
  ElasticOut = 23,
  ElasticInOut = 24,
  BackIn = 25,
  BackOut = 26,
  BackInOut = 27,
  BounceIn = 28,
  BounceOut = 29,
  BounceInOut = 30,
};

inline constexpr int EASING_TYPE_COUNT = 31;

}  // namespace Brannoch::Easing

template <>
struct Engine::EnumNames<Brannoch::Easing::EasingType> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {
      {"Linear", 0}, {"QuadIn", 1}, {"QuadOut", 2}, {"QuadOutIn", 3}, {"CubicIn", 4},
      {"CubicOut", 5}, {"CubicInOut", 6}, {"QuartIn", 7}, {"QuartOut", 8}, {"QuartInOut", 9},
      {"QuintIn", 10}, {"QuintOut", 11}, {"QuintInOut", 12}, {"SineIn", 13}, {"SineOut", 14},
      {"SineInOut", 15}, {"CircIn", 16}, {"CircOut", 17}, {"CircInOut", 18}, {"ExpoIn", 19},
      {"ExpoOut", 20}, {"ExpoInOut", 21}, {"ElasticIn", 22}, {"ElasticOut", 23}, {"ElasticInOut", 24},
      {"BackIn", 25}, {"BackOut", 26}, {"BackInOut", 27}, {"BounceIn", 28}, {"BounceOut", 29},
      {"BounceInOut", 30},
  };
};
