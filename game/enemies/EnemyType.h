/*
 * Ties three things together: the enum used in code, the table that pairs each member's name with
 * its number, and a lookup from number back to name. The enum and the table are separate lists
 * that the compiler does not compare, so a new kind needs a line in both, with the same spelling
 * and number. A member left out of the table would still compile, but its name would come back
 * empty.
 */
#pragma once
// Every kind of common enemy. Stored by value in content (wave clips, the
// enemy database), so the numbers never change; 6 and 7 are not used. The
// names double as text: a kind's pool is "Enemy <name>".
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Fields.h"

namespace Brannoch {

// The fixed underlying type lets a variable hold any 32-bit number, so a value such as 6 can exist
// without matching a member.
enum class EnemyType : int32_t {
  Pumpkin = 0,
  Bat = 1,
  Slime = 2,
  Vampire = 3,
  Plant = 4,
  Jellyfish = 5,
  Bug = 8,
  Wasp = 9,
  Hand = 10,
  Eye = 11,
  FireSlime = 12,
  PurpleJellyfish = 13,
  StagBeetle = 14,
  Shade = 15,
  ShadeJellyfish = 16,
  ShadeBat = 17,
  ShadeVampire = 18,
  ClothSlime = 19,
  FleshPod1 = 20,
  FleshPod2 = 21,
  GreenHumanoid = 22,
  GreenPod = 23,
  MineralSlime = 24,
  GreenSlime = 25,
  GoblinCaptain = 26,
  GoblinNo1 = 27,
  GoblinNo2 = 28,
  GoblinNo3 = 29,
  GoblinNo4 = 30,
  GoblinNo5 = 31,
  GoblinShaman = 32,
  OgreGrunt = 33,
  OgreWarior = 34,
  ZombieGiant = 35,
  Ghoul = 36,
  Necromancer = 37,
  PlagueRat = 38,
  SkeletonNormal = 39,
  SkeletonPrince = 40,
  UndeadWolf = 41,
  Zombie_1 = 42,
  Zombie_2 = 43,
  Zombie_3 = 44,
  Zombie_4 = 45,
  Zombie_5 = 46,
  Zombie_6 = 47,
  GoreBat = 48,
  DemonKnight = 49,
  JesterRange = 50,
  Human1 = 51,
  Human2 = 52,
  Human3 = 53,
  Human4 = 54,
  Human5 = 55,
  Human6 = 56,
  Human7 = 57,
  Human8 = 58,
  Human9 = 59,
  Human10 = 60,
};

}  // namespace Brannoch

// A specialisation has to be declared in a namespace that encloses the template's own, which is
// why Brannoch is closed above and reopened below. It also has to come before EnemyTypeName, whose
// use of VALUES needs it.
template <>
struct Engine::EnumNames<Brannoch::EnemyType> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {
      {"Pumpkin", 0},
      {"Bat", 1},
      {"Slime", 2},
      {"Vampire", 3},
      {"Plant", 4},
      {"Jellyfish", 5},
      {"Bug", 8},
      {"Wasp", 9},
      {"Hand", 10},
      {"Eye", 11},
      {"FireSlime", 12},
      {"PurpleJellyfish", 13},
      {"StagBeetle", 14},
      {"Shade", 15},
      {"ShadeJellyfish", 16},
      {"ShadeBat", 17},
      {"ShadeVampire", 18},
      {"ClothSlime", 19},
      {"FleshPod1", 20},
      {"FleshPod2", 21},
      {"GreenHumanoid", 22},
      {"GreenPod", 23},
      {"MineralSlime", 24},
      {"GreenSlime", 25},
      {"GoblinCaptain", 26},
      {"GoblinNo1", 27},
      {"GoblinNo2", 28},
      {"GoblinNo3", 29},
      {"GoblinNo4", 30},
      {"GoblinNo5", 31},
      {"GoblinShaman", 32},
      {"OgreGrunt", 33},
      {"OgreWarior", 34},
      {"ZombieGiant", 35},
      {"Ghoul", 36},
      {"Necromancer", 37},
      {"PlagueRat", 38},
      {"SkeletonNormal", 39},
      {"SkeletonPrince", 40},
      {"UndeadWolf", 41},
      {"Zombie_1", 42},
      {"Zombie_2", 43},
      {"Zombie_3", 44},
      {"Zombie_4", 45},
      {"Zombie_5", 46},
      {"Zombie_6", 47},
      {"GoreBat", 48},
      {"DemonKnight", 49},
      {"JesterRange", 50},
      {"Human1", 51},
      {"Human2", 52},
      {"Human3", 53},
      {"Human4", 54},
      {"Human5", 55},
      {"Human6", 56},
      {"Human7", 57},
      {"Human8", 58},
      {"Human9", 59},
      {"Human10", 60},
  };
};

namespace Brannoch {

// The member name ("Bat"), or "" for a number outside the table.
inline std::string_view EnemyTypeName(EnemyType type) {
  // Searched by value because the gap in the numbers breaks indexing: Bug is 8 but sits at index
  // 6. The returned view points at a string literal, so it stays valid for the whole run.
  for (const auto& [name, value] : Engine::EnumNames<EnemyType>::VALUES) {
    if (value == static_cast<int>(type)) return name;
  }
  // Reached for numbers without a row, such as 7.
  return {};
}

}  // namespace Brannoch
