#pragma once
// The four cast weapons. They differ only in their pool, their sound and what
// happens to the projectiles in flight: the wand's and the bow's fly on
// through a level-up, the evolved forms' (stronger, and many more of them)
// are swept away so the new level starts clean. The bow's arrows even outlive
// the bow itself: an evolution replacing it lets them finish their flight.
// The elfen bow fires a fan of arrows per shot.
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/weapons/CastWeaponAbilityBehavior.h"

namespace Brannoch {

class WandWeaponAbilityBehavior final : public CastWeaponAbilityBehavior<Abilities::WoodenWandWeaponAbilityData,
                                                                         Abilities::WoodenWandWeaponAbilityLevel> {
  ENGINE_COMPONENT(WandWeaponAbilityBehavior)

 public:
  static constexpr std::string_view POOL_NAME = "Wand Projectile";
  static constexpr std::string_view LAUNCH_SOUND = "Wand Projectile Launch";
  WandWeaponAbilityBehavior() : CastWeaponAbilityBehavior(AbilityType::WoodenWand, LAUNCH_SOUND) {}

 protected:
  std::string_view PoolName() const override { return POOL_NAME; }
  bool KeepsFlightOnLevelChange() const override { return true; }
  bool KeepsFlightOnClear() const override { return false; }
};

class BowWeaponAbilityBehavior final : public CastWeaponAbilityBehavior<Abilities::VeteranBowWeaponAbilityData,
                                                                        Abilities::VeteranBowWeaponAbilityLevel> {
  ENGINE_COMPONENT(BowWeaponAbilityBehavior)

 public:
  static constexpr std::string_view POOL_NAME = "Bow Projectile";
  static constexpr std::string_view LAUNCH_SOUND = "Bow Arrow Shoot";
  BowWeaponAbilityBehavior() : CastWeaponAbilityBehavior(AbilityType::VeteranBow, LAUNCH_SOUND) {}

 protected:
  std::string_view PoolName() const override { return POOL_NAME; }
  bool KeepsFlightOnLevelChange() const override { return true; }
  bool KeepsFlightOnClear() const override { return true; }
};

class ScepterWeaponAbilityBehavior final
    : public CastWeaponAbilityBehavior<Abilities::ScepterWeaponAbilityData, Abilities::ScepterWeaponAbilityLevel> {
  ENGINE_COMPONENT(ScepterWeaponAbilityBehavior)

 public:
  static constexpr std::string_view POOL_NAME = "Scepter Projectile";
  static constexpr std::string_view LAUNCH_SOUND = "Scepter Projectile Launch";
  ScepterWeaponAbilityBehavior() : CastWeaponAbilityBehavior(AbilityType::AncientScepter, LAUNCH_SOUND) {
    attackRange = 12.0f;
  }

 protected:
  std::string_view PoolName() const override { return POOL_NAME; }
  bool KeepsFlightOnLevelChange() const override { return false; }
  bool KeepsFlightOnClear() const override { return false; }
};

class ElfenBowWeaponAbilityBehavior final
    : public CastWeaponAbilityBehavior<Abilities::ElfenBowWeaponAbilityData, Abilities::ElfenBowWeaponAbilityLevel> {
  ENGINE_COMPONENT(ElfenBowWeaponAbilityBehavior)

 public:
  static constexpr std::string_view POOL_NAME = "Elfen Bow Projectile";
  static constexpr std::string_view LAUNCH_SOUND = "Elfen Bow Shoot";
  ElfenBowWeaponAbilityBehavior() : CastWeaponAbilityBehavior(AbilityType::ElfenBow, LAUNCH_SOUND) {
    attackRange = 12.0f;
  }

  // ---- authored ----
  int32_t arrowCount = 3;     // arrows per shot [1, 32]
  float spreadAngle = 15.0f;  // degrees from the first arrow to the last

  void Fields(Engine::FieldVisitor& v) override {
    CastWeaponAbilityBehavior::Fields(v);
    v("arrowCount", arrowCount);
    v("spreadAngle", spreadAngle);
  }

 protected:
  std::string_view PoolName() const override { return POOL_NAME; }
  bool KeepsFlightOnLevelChange() const override { return false; }
  bool KeepsFlightOnClear() const override { return false; }
  Weapons::CastAim Aim() const override {
    Weapons::CastAim aim = CastWeaponAbilityBehavior::Aim();
    aim.arrowCount = arrowCount;
    aim.spreadAngle = spreadAngle;
    return aim;
  }
};

}  // namespace Brannoch
