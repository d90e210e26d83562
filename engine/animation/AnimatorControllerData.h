#pragma once
// The state machine an Animator runs, authored as a content file:
//   {"kind": "AnimatorController",
//    "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Defeat", "type": "Trigger"}],
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": "hero_idle_down",
//                "directionX": "MoveX", "directionY": "MoveY",
//                "directions": [{"clip": "hero_idle_up", "x": 0, "y": 1}, ...]},
//               {"name": "Walk", "clip": "hero_walk_down", "speed": 1, "speedParameter": ""}],
//    "transitions": [{"from": "Idle", "to": "Walk",
//                     "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]},
//                    {"from": "Any", "to": "Dead", "conditions": [{"parameter": "Defeat", "mode": "If"}]},
//                    {"from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1.0}]}
// Clips are sprite-frame clips of the loaded atlases. A state with
// directions plays the clip whose direction is nearest to (directionX, directionY).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"

namespace Engine {

enum class AnimatorParameterType { Float, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

template <>
struct EnumNames<AnimatorParameterType> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {{"Float", 0}, {"Bool", 1}, {"Trigger", 2}};
};
template <>
struct EnumNames<AnimatorConditionMode> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {{"If", 0},     {"IfNot", 1},  {"Greater", 2},
                                                                {"Less", 3},   {"Equals", 4}, {"NotEqual", 5}};
};

struct AnimatorParameterData {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0.0f;  // bools: non-zero is true
  void Fields(FieldVisitor& v) {
    v("name", name);
    v("type", type);
    v("default", defaultValue);
  }
};

struct AnimatorDirectionData {
  std::string clip;
  float x = 0.0f;
  float y = -1.0f;
  void Fields(FieldVisitor& v) {
    v("clip", clip, AssetNameKind::SpriteClip);
    v("x", x);
    v("y", y);
  }
};

struct AnimatorStateData {
  std::string name;
  std::string clip;
  float speed = 1.0f;
  std::string speedParameter;  // a float multiplying the speed; empty: none
  std::string directionX, directionY;
  std::vector<AnimatorDirectionData> directions;
  void Fields(FieldVisitor& v) {
    v("name", name);
    v("clip", clip, AssetNameKind::SpriteClip);
    v("speed", speed);
    v("speedParameter", speedParameter);
    v("directionX", directionX);
    v("directionY", directionY);
    v("directions", directions);
  }
};

struct AnimatorConditionData {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
  void Fields(FieldVisitor& v) {
    v("parameter", parameter);
    v("mode", mode);
    v("threshold", threshold);
  }
};

struct AnimatorTransitionData {
  std::string from;  // "Any": from every state but the target
  std::string to;
  std::vector<AnimatorConditionData> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // in played lengths of the current state's clip
  void Fields(FieldVisitor& v) {
    v("from", from);
    v("to", to);
    v("conditions", conditions);
    v("hasExitTime", hasExitTime);
    v("exitTime", exitTime);
  }
};

struct AnimatorControllerData {
  static constexpr std::string_view KIND = "AnimatorController";
  std::vector<AnimatorParameterData> parameters;
  std::string defaultState;
  std::vector<AnimatorStateData> states;
  std::vector<AnimatorTransitionData> transitions;
  void Fields(FieldVisitor& v) {
    v("parameters", parameters);
    v("defaultState", defaultState);
    v("states", states);
    v("transitions", transitions);
  }
};

}  // namespace Engine
