#pragma once
// The concrete data class of every ability kind. Each fixes its type (and,
// for the six weapons, isWeaponAbility) whatever its file says, and is the
// "kind" its file names: {"kind": "FireballAbilityData", ...}.
#include <string_view>

#include "game/abilities/AbilityData.h"
#include "game/abilities/AbilityLevels.h"

#define BRANNOCH_ABILITY_DATA(Data, Level, Type, Weapon)                           \
  class Data final : public ::Brannoch::Abilities::GenericAbilityData<Level> {     \
   public:                                                                         \
    static constexpr std::string_view KIND = #Data;                                \
    static constexpr ::Brannoch::AbilityType TYPE = ::Brannoch::AbilityType::Type; \
    static constexpr bool WEAPON = Weapon;                                         \
    Data() {                                                                       \
      type = TYPE;                                                                 \
      isWeaponAbility = WEAPON;                                                    \
    }                                                                              \
    std::string_view Kind() const override { return KIND; }                        \
    ::Brannoch::AbilityType ClassType() const override { return TYPE; }            \
    bool ClassIsWeapon() const override { return WEAPON; }                         \
  }

// X(Data, Level, Type, Weapon) for every kind, in the order of the types.
#define BRANNOCH_ABILITY_KINDS(X)                                                    \
  X(ShootingStarAbilityData, ShootingStartAbilityLevel, ShootingStar, false)         \
  X(GuardianEyeAbilityData, GuardianEyeAbilityLevel, GuardianEye, false)             \
  X(LightningAmuletAbilityData, LightningAmuletAbilityLevel, LightningAmulet, false) \
  X(RollingStoneAbilityData, RollingStoneAbilityLevel, RollingStone, false)          \
  X(IceShardAbilityData, IceShardAbilityLevel, IceShard, false)                      \
  X(MagicRuneAbilityData, MagicRuneAbilityLevel, MagicRune, false)                   \
  X(FireballAbilityData, FireballAbilityLevel, Fireball, false)                      \
  X(BoomerangAbilityData, BoomerangAbilityLevel, Boomerang, false)                   \
  X(FlyingDaggerAbilityData, FlyingDaggerAbilityLevel, FlyingDagger, false)          \
  X(SolarMagnifierAbilityData, SolarMagnifierAbilityLevel, SolarMagnifier, false)    \
  X(ArcaneShieldAbilityData, ArcaneShieldAbilityLevel, ArcaneShield, false)          \
  X(HolyWaterAbilityData, HolyWaterAbilityLevel, HolyWater, false)                   \
  X(MagnetAbilityData, MagnetAbilityLevel, Magnet, false)                            \
  X(MoveSpeedAbilityData, MoveSpeedAbilityLevel, MoveSpeed, false)                   \
  X(DamageAbilityData, DamageAbilityLevel, Damage, false)                            \
  X(MaxHPAbilityData, MaxHPAbilityLevel, MaxHP, false)                               \
  X(XPAbilityData, XPAbilityLevel, XP, false)                                        \
  X(CooldownAbilityData, CooldownAbilityLevel, Cooldown, false)                      \
  X(RestoreHPAbilityData, RestoreHPAbilityLevel, RestoreHP, false)                   \
  X(DamageReductionAbilityData, DamageReductionAbilityLevel, DamageReduction, false) \
  X(ProjectileSpeedAbilityData, ProjectileSpeedAbilityLevel, ProjectileSpeed, false) \
  X(SizeAbilityData, SizeAbilityLevel, Size, false)                                  \
  X(DurationAbilityData, DurationAbilityLevel, Duration, false)                      \
  X(GoldAbilityData, GoldAbilityLevel, IncreasedGold, false)                         \
  X(PierceAbilityData, PierceAbilityLevel, Pierce, false)                            \
  X(VoidStarAbilityData, VoidStartAbilityLevel, VoidStar, false)                     \
  X(TimeGazerAbilityData, TimeGazerAbilityLevel, TimeGazer, false)                   \
  X(ThunderRingAbilityData, ThunderRingAbilityLevel, ThunderRing, false)             \
  X(MaceBallAbilityData, MaceBallAbilityLevel, MaceBall, false)                      \
  X(SilverStakesAbilityData, SilverStakesAbilityLevel, SilverStakes, false)          \
  X(SpikyTrapAbilityData, SpikyTrapAbilityLevel, SpikyTrap, false)                   \
  X(MeteorAbilityData, MeteorAbilityLevel, Meteor, false)                            \
  X(RecoilerAbilityData, RecoilerAbilityLevel, Recoiler, false)                      \
  X(TwinDaggerAbilityData, TwinDaggerAbilityLevel, TwinDagger, false)                \
  X(LunarProjectorAbilityData, LunarProjectorAbilityLevel, LunarProjector, false)    \
  X(ArcaneOrbsAbilityData, ArcaneOrbsAbilityLevel, ArcaneOrbs, false)                \
  X(HolyLavaAbilityData, HolyLavaAbilityLevel, HolyLava, false)                      \
  X(WoodenWandWeaponAbilityData, WoodenWandWeaponAbilityLevel, WoodenWand, true)     \
  X(SteelSwordWeaponAbilityData, SteelSwordWeaponAbilityLevel, SteelSword, true)     \
  X(VeteranBowWeaponAbilityData, VeteranBowWeaponAbilityLevel, VeteranBow, true)     \
  X(ScepterWeaponAbilityData, ScepterWeaponAbilityLevel, AncientScepter, true)       \
  X(SacredBladeAbilityData, SacredBladeAbilityLevel, SacredBlade, true)              \
  X(ElfenBowWeaponAbilityData, ElfenBowWeaponAbilityLevel, ElfenBow, true)           \
  X(HealEndgameAbilityData, HealEndgameAbilityLevel, HealEndgame, false)             \
  X(GoldEndgameAbilityData, GoldEndgameAbilityLevel, GoldEndgame, false)

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Brannoch::Abilities {

#define BRANNOCH_DECLARE_ABILITY_DATA_(Data, Level, Type, Weapon) BRANNOCH_ABILITY_DATA(Data, Level, Type, Weapon);
BRANNOCH_ABILITY_KINDS(BRANNOCH_DECLARE_ABILITY_DATA_)
#undef BRANNOCH_DECLARE_ABILITY_DATA_

// Registers every kind above as a data asset whose loader reports a level
// the game cannot play, a requirement that names no ability, and a file
// that tries to change the class's type or weapon flag.
void RegisterAbilityDataKinds(Engine::TypeRegistry& registry);
// True when `kind` names one of the classes above; the asset store's object
// for such a kind is an AbilityData.
bool IsAbilityDataKind(std::string_view kind);
// The fixes and checks the loaders apply after reading, for data built in
// code (tests) the same as for files.
void ApplyClassRules(AbilityData& data, Engine::ReadContext* ctx);

}  // namespace Brannoch::Abilities
