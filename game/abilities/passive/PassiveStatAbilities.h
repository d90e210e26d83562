#pragma once
// The passive abilities that set one player stat each. A level's value is
// the stat's complete multiplier (or percent) from abilities, not a step.
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/passive/StatAbilityBehavior.h"

// Name, data, level, the call with the level's value, the call that undoes it.
#define BRANNOCH_STAT_ABILITY(Name, Data, Level, ApplyCall, ResetCall)                        \
  class Name final : public StatAbilityBehavior<Abilities::Data, Abilities::Level> {          \
    ENGINE_COMPONENT(Name)                                                                    \
                                                                                              \
   protected:                                                                                 \
    void Apply(PlayerBehavior& player, const Abilities::Level& level) override { ApplyCall; } \
    void Reset(PlayerBehavior& player) override { ResetCall; }                                \
  }

namespace Brannoch {

BRANNOCH_STAT_ABILITY(MagnetAbilityBehavior, MagnetAbilityData, MagnetAbilityLevel,
                      player.RecalculateMagnetRadius(level.RadiusMultiplier()), player.RecalculateMagnetRadius(1.0f));
BRANNOCH_STAT_ABILITY(SportShoesAbilityBehavior, MoveSpeedAbilityData, MoveSpeedAbilityLevel,
                      player.RecalculateMoveSpeed(level.SpeedMultiplier()), player.RecalculateMoveSpeed(1.0f));
BRANNOCH_STAT_ABILITY(DamageAbilityBehavior, DamageAbilityData, DamageAbilityLevel,
                      player.RecalculateDamage(level.DamageMultiplier()), player.RecalculateDamage(1.0f));
BRANNOCH_STAT_ABILITY(MaxHPAbilityBehavior, MaxHPAbilityData, MaxHPAbilityLevel,
                      player.RecalculateMaxHP(level.MaxHPMultiplier()), player.RecalculateMaxHP(1.0f));
BRANNOCH_STAT_ABILITY(XPAbilityBehavior, XPAbilityData, XPAbilityLevel,
                      player.RecalculateXPMuliplier(level.XpMultiplier()), player.RecalculateXPMuliplier(1.0f));
BRANNOCH_STAT_ABILITY(CooldownAbilityBehavior, CooldownAbilityData, CooldownAbilityLevel,
                      player.RecalculateCooldownMuliplier(level.CooldownMultiplier()),
                      player.RecalculateCooldownMuliplier(1.0f));
BRANNOCH_STAT_ABILITY(DamageReductionAbilityBehavior, DamageReductionAbilityData, DamageReductionAbilityLevel,
                      player.RecalculateDamageReduction(static_cast<float>(level.DamageReductionPercent())),
                      player.RecalculateDamageReduction(0.0f));
BRANNOCH_STAT_ABILITY(ProjectileSpeedAbilityBehavior, ProjectileSpeedAbilityData, ProjectileSpeedAbilityLevel,
                      player.RecalculateProjectileSpeedMultiplier(level.ProjectileSpeedMultiplier()),
                      player.RecalculateProjectileSpeedMultiplier(1.0f));
BRANNOCH_STAT_ABILITY(SizeAbilityBehavior, SizeAbilityData, SizeAbilityLevel,
                      player.RecalculateSizeMultiplier(level.SizeMultiplier()), player.RecalculateSizeMultiplier(1.0f));
BRANNOCH_STAT_ABILITY(DurationAbilityBehavior, DurationAbilityData, DurationAbilityLevel,
                      player.RecalculateDurationMultiplier(level.DurationMultiplier()),
                      player.RecalculateDurationMultiplier(1.0f));
BRANNOCH_STAT_ABILITY(GoldAbilityBehavior, GoldAbilityData, GoldAbilityLevel,
                      player.RecalculateGoldMultiplier(level.GoldMultiplier()), player.RecalculateGoldMultiplier(1.0f));

// The pierce bonus adds up: the bonus is the sum of the amounts of every
// level this ability has reached. A behaviour created at a saved level (a
// continued run) adds the amounts of levels 0 to that one, so the run keeps
// the bonus it had; a level applied twice adds once.
class PierceAbilityBehavior final
    : public StatAbilityBehavior<Abilities::PierceAbilityData, Abilities::PierceAbilityLevel> {
  ENGINE_COMPONENT(PierceAbilityBehavior)

 protected:
  void Apply(PlayerBehavior& player, const Abilities::PierceAbilityLevel& level) override;
  void Reset(PlayerBehavior& player) override;

 private:
  int32_t appliedThrough_ = -1;  // the highest level index whose amount is in the bonus
};

}  // namespace Brannoch
