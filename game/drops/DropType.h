#pragma once
// Every kind of thing that lies on the ground for the hero to collect. Stored
// by value in content, so the numbers never change; 200 and above are the
// rescue quest's objects. The names double as text: a kind's pool is
// "Drop_<name>".
#include <cstdint>
#include <string_view>

#include "engine/core/Fields.h"

namespace Brannoch {

enum class DropType : int32_t {
  SmallGem = 0,
  MediumGem = 1,
  BigGem = 2,
  LargeGem = 3,
  Magnet = 10,
  Bomb = 20,
  Food = 30,
  Coin = 40,
  Chest = 100,
  QuestScroll = 200,
  RescueNpc = 210,
  Npc_Stage3 = 211,
  Npc_Stage5A = 212,
  Npc_Stage5B = 218,
  Npc_Stage6 = 219,
  Object_Stage1 = 220,
  Object_Stage2 = 221,
  Object_Stage4A = 222,
  Object_Stage4B = 223,
  Object_Stage6A = 224,
  Object_Stage6B = 225,
};

inline constexpr int32_t FIRST_QUEST_DROP_VALUE = 200;

inline bool IsQuestDrop(DropType type) {
  return static_cast<int32_t>(type) >= FIRST_QUEST_DROP_VALUE;
}

}  // namespace Brannoch

template <>
struct Engine::EnumNames<Brannoch::DropType> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {
      {"SmallGem", 0},
      {"MediumGem", 1},
      {"BigGem", 2},
      {"LargeGem", 3},
      {"Magnet", 10},
      {"Bomb", 20},
      {"Food", 30},
      {"Coin", 40},
      {"Chest", 100},
      {"QuestScroll", 200},
      {"RescueNpc", 210},
      {"Npc_Stage3", 211},
      {"Npc_Stage5A", 212},
      {"Npc_Stage5B", 218},
      {"Npc_Stage6", 219},
      {"Object_Stage1", 220},
      {"Object_Stage2", 221},
      {"Object_Stage4A", 222},
      {"Object_Stage4B", 223},
      {"Object_Stage6A", 224},
      {"Object_Stage6B", 225},
  };
};

namespace Brannoch {

// The member name ("Coin"), or "" for a number outside the table.
inline std::string_view DropTypeName(DropType type) {
  for (const auto& [name, value] : Engine::EnumNames<DropType>::VALUES) {
    if (value == static_cast<int>(type)) return name;
  }
  return {};
}

}  // namespace Brannoch
