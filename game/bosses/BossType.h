/*
 * Gives each boss kind a fixed number and a text name. The enum holds the numbers, the
 * Engine::EnumNames specialization pairs them with names, and BossTypeName searches that table to
 * turn a value back into text. The enum and the table are separate lists, so a new kind has to be
 * added to both.
 */
#pragma once
// The boss kinds, by number: stage timelines and the boss-fight list store
// the number, so the values never change.
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Fields.h"

namespace Brannoch::Bossfight {

// The fixed int32_t base lets a variable hold a number that has no member, so code that takes a
// value has to allow for that.
enum class BossType : int32_t {
  // Also the default of a clip or a fight entry that names no kind.
  Mask = 0,
  MegaSlime = 1,
  QueenWasp = 2,
  Crab = 3,
  Void = 4,
  Bell = 5,
  BlackDragon = 6,
  PrinceTerron = 7,
  GoblinWarlordBehavior = 8,
  Mythos = 9,
  OgreWarrior = 10,
  GoblinShaman = 11,
  GoblinShamanBoss = 12,
  HumanSlime = 13,
  NecromancerMale = 14,
  Jester = 15,
  DemonKnight = 16,
  MythosBlue = 17,
  RedHumanoid = 18,
};

}  // namespace Brannoch::Bossfight

template <>
struct Engine::EnumNames<Brannoch::Bossfight::BossType> {
  // Nothing here compares these rows with the enum: a missing row leaves that kind with an empty
  // name in BossTypeName.
  static constexpr std::pair<std::string_view, int> VALUES[] = {{"Mask", 0},
                                                                {"MegaSlime", 1},
                                                                {"QueenWasp", 2},
                                                                {"Crab", 3},
                                                                {"Void", 4},
                                                                {"Bell", 5},
                                                                {"BlackDragon", 6},
                                                                {"PrinceTerron", 7},
                                                                {"GoblinWarlordBehavior", 8},
                                                                {"Mythos", 9},
                                                                {"OgreWarrior", 10},
                                                                {"GoblinShaman", 11},
                                                                {"GoblinShamanBoss", 12},
                                                                {"HumanSlime", 13},
                                                                {"NecromancerMale", 14},
                                                                {"Jester", 15},
                                                                {"DemonKnight", 16},
                                                                {"MythosBlue", 17},
                                                                {"RedHumanoid", 18}};
};

namespace Brannoch::Bossfight {

// The member's name ("OgreWarrior"); empty for a value that is no member.
inline std::string_view BossTypeName(BossType type) {
  // The view returned points at a string literal, so callers may keep it.
  for (const auto& [name, value] : Engine::EnumNames<BossType>::VALUES) {
    if (value == static_cast<int>(type)) return name;
  }
  // For example, 19 matches no row and ends here.
  return {};
}

}  // namespace Brannoch::Bossfight
