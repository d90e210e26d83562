#pragma once
// Every ability of the catalogue. The numbers are stored in the save file
// and in content, so they never change. They fall into ranges by group: base
// actives from 0, passive stats from 100, evolved actives at their base form
// + 200, starting weapons from 1000 and their evolutions at + 100, endgame
// rewards from 2001. Content may write the name ("Fireball") or the number
// (6); anything else is reported where it is read.
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Fields.h"

namespace Brannoch {

enum class AbilityType : int32_t {
  ShootingStar = 0,
  GuardianEye = 1,
  LightningAmulet = 2,
  RollingStone = 3,
  IceShard = 4,
  MagicRune = 5,
  Fireball = 6,
  Boomerang = 7,
  FlyingDagger = 8,
  SolarMagnifier = 9,
  ArcaneShield = 10,
  HolyWater = 11,

  Magnet = 100,
  MoveSpeed = 101,
  Damage = 102,
  MaxHP = 103,
  XP = 104,
  Cooldown = 105,
  RestoreHP = 106,
  DamageReduction = 107,
  ProjectileSpeed = 108,
  Size = 109,
  Duration = 110,
  IncreasedGold = 111,
  Pierce = 112,

  VoidStar = 200,
  TimeGazer = 201,
  ThunderRing = 202,
  MaceBall = 203,
  SilverStakes = 204,
  SpikyTrap = 205,
  Meteor = 206,
  Recoiler = 207,
  TwinDagger = 208,
  LunarProjector = 209,
  ArcaneOrbs = 210,
  HolyLava = 211,

  WoodenWand = 1000,
  SteelSword = 1001,
  VeteranBow = 1002,
  AncientScepter = 1100,
  SacredBlade = 1101,
  ElfenBow = 1102,

  HealEndgame = 2001,
  GoldEndgame = 2002,
};

// The name of a member ("Fireball"), or empty for a number no member has
// (a damaged save may hold one).
std::string_view AbilityTypeName(AbilityType type);
// True when `type` is a member of the catalogue.
bool IsKnownAbilityType(AbilityType type);

}  // namespace Brannoch

template <>
struct Engine::EnumNames<Brannoch::AbilityType> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {
      {"ShootingStar", 0},
      {"GuardianEye", 1},
      {"LightningAmulet", 2},
      {"RollingStone", 3},
      {"IceShard", 4},
      {"MagicRune", 5},
      {"Fireball", 6},
      {"Boomerang", 7},
      {"FlyingDagger", 8},
      {"SolarMagnifier", 9},
      {"ArcaneShield", 10},
      {"HolyWater", 11},
      {"Magnet", 100},
      {"MoveSpeed", 101},
      {"Damage", 102},
      {"MaxHP", 103},
      {"XP", 104},
      {"Cooldown", 105},
      {"RestoreHP", 106},
      {"DamageReduction", 107},
      {"ProjectileSpeed", 108},
      {"Size", 109},
      {"Duration", 110},
      {"IncreasedGold", 111},
      {"Pierce", 112},
      {"VoidStar", 200},
      {"TimeGazer", 201},
      {"ThunderRing", 202},
      {"MaceBall", 203},
      {"SilverStakes", 204},
      {"SpikyTrap", 205},
      {"Meteor", 206},
      {"Recoiler", 207},
      {"TwinDagger", 208},
      {"LunarProjector", 209},
      {"ArcaneOrbs", 210},
      {"HolyLava", 211},
      {"WoodenWand", 1000},
      {"SteelSword", 1001},
      {"VeteranBow", 1002},
      {"AncientScepter", 1100},
      {"SacredBlade", 1101},
      {"ElfenBow", 1102},
      {"HealEndgame", 2001},
      {"GoldEndgame", 2002},
  };
};
