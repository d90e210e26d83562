/*
 * Holds the field list of each level record and turns the lists into types. BRANNOCH_ABILITY_LEVEL
 * expands a list four times, into members, getters, the Fields visit and Check, so one added row
 * updates all four. The visit passes the field's own name, so renaming a field also changes the
 * name its data is read under. Where a default breaks its own rule, such as 0 under Positive, a
 * level that leaves the number unset gets a fault. Check sees one number at a time, so no relation
 * between two fields is tested. BRANNOCH_ABILITY_KINDS ties each record to its data class.
 */
#pragma once
// The per-level records of every ability kind. Damage numbers are
// multipliers of the player's damage; cooldowns, lifetimes and intervals are
// game seconds; sizes are scales; radii and distances world units; angular
// speeds degrees per second. The behaviours say more about each.
#include "game/abilities/AbilityLevel.h"

// ---- orbiting and aura ----
#define BRANNOCH_SHOOTING_STAR_LEVEL(X)                            \
  X(float, damage, Damage, 1.0f, NonNegative)                      \
  X(float, abilityCooldown, AbilityCooldown, 0.0f, Positive)       \
  X(float, projectileLifetime, ProjectileLifetime, 0.0f, Positive) \
  X(int32_t, projectilesCount, ProjectilesCount, 2, Positive)      \
  X(float, radius, Radius, 2.5f, NonNegative)                      \
  X(float, angularSpeed, AngularSpeed, -200.0f, Any)
// The shooting star's list without abilityCooldown and projectileLifetime. Those are the two whose
// default of 0 fails there, so a record left at its defaults has two faults as a shooting star and
// none here.
#define BRANNOCH_VOID_STAR_LEVEL(X)                           \
  X(float, damage, Damage, 1.0f, NonNegative)                 \
  X(int32_t, projectilesCount, ProjectilesCount, 2, Positive) \
  X(float, radius, Radius, 2.5f, NonNegative)                 \
  X(float, angularSpeed, AngularSpeed, -200.0f, Any)
// damageCooldown starts at 0 under Positive, so each level has to set it; the other two defaults
// pass.
#define BRANNOCH_GUARDIAN_EYE_LEVEL(X)               \
  X(float, fieldRadius, FieldRadius, 0.5f, Positive) \
  X(float, damage, Damage, 1.0f, NonNegative)        \
  X(float, damageCooldown, DamageCooldown, 0.0f, Positive)
// The guardian eye's fields plus slowDownMultiplier. NonNegative lets that multiplier be exactly 0
// and sets no upper limit, so 1.5 passes the check as well. As with the eye, damageCooldown has no
// valid default.
#define BRANNOCH_TIME_GAZER_LEVEL(X)                                  \
  X(float, fieldRadius, FieldRadius, 0.5f, Positive)                  \
  X(float, slowDownMultiplier, SlowDownMultiplier, 0.5f, NonNegative) \
  X(float, damage, Damage, 1.0f, NonNegative)                         \
  X(float, damageCooldown, DamageCooldown, 0.0f, Positive)
// Every default here passes its rule. The default angularSpeed of 120 has the opposite sign to the
// -200 of the star lists, and Any accepts both as well as 0.
#define BRANNOCH_ARCANE_SHIELD_LEVEL(X)             \
  X(int32_t, maxOrbs, MaxOrbs, 3, Positive)         \
  X(float, radius, Radius, 2.2f, NonNegative)       \
  X(float, angularSpeed, AngularSpeed, 120.0f, Any) \
  X(float, damage, Damage, 1.0f, NonNegative)       \
  X(float, refillDelay, RefillDelay, 0.6f, Positive)
// Has the shield's orb count, radius, angular speed and damage, but fireCooldown, detectRadius and
// projectileSpeed in place of refillDelay. The defaults all pass. A detectRadius smaller than the
// orbit radius, say 2 against 2.5, is not reported, since the two are checked apart.
#define BRANNOCH_ARCANE_ORBS_LEVEL(X)                  \
  X(float, damage, Damage, 1.0f, NonNegative)          \
  X(int32_t, maxOrbs, MaxOrbs, 3, Positive)            \
  X(float, radius, Radius, 2.5f, NonNegative)          \
  X(float, angularSpeed, AngularSpeed, -180.0f, Any)   \
  X(float, fireCooldown, FireCooldown, 0.8f, Positive) \
  X(float, detectRadius, DetectRadius, 6.0f, Positive) \
  X(float, projectileSpeed, ProjectileSpeed, 8.0f, Positive)

// ---- strikes and rays ----
#define BRANNOCH_LIGHTNING_AMULET_LEVEL(X)                                    \
  X(float, damage, Damage, 1.0f, NonNegative)                                 \
  X(float, additionalDamage, AdditionalDamage, 0.0f, NonNegative)             \
  X(float, additionalDamageRadius, AdditionalDamageRadius, 0.0f, NonNegative) \
  X(int32_t, lightningsCount, LightningsCount, 1, Positive)                   \
  X(float, abilityCooldown, AbilityCooldown, 0.0f, Positive)                  \
  X(float, durationBetweenHits, DurationBetweenHits, 0.0f, NonNegative)
// Carries a separate damage and count for the balls and has no additionalDamage fields, unlike the
// amulet. The two counts are independent: lightningsCount 1 with ballLightningCount 3 passes. A
// durationBetweenHits of 0 is allowed, but abilityCooldown must be set, since its default of 0
// fails.
#define BRANNOCH_THUNDER_RING_LEVEL(X)                            \
  X(float, damage, Damage, 1.0f, NonNegative)                     \
  X(float, ballDamage, BallDamage, 1.0f, NonNegative)             \
  X(int32_t, lightningsCount, LightningsCount, 1, Positive)       \
  X(int32_t, ballLightningCount, BallLightningCount, 1, Positive) \
  X(float, abilityCooldown, AbilityCooldown, 0.0f, Positive)      \
  X(float, durationBetweenHits, DurationBetweenHits, 0.0f, NonNegative)
// An untouched record gives four faults: abilityCooldown, projectileLifetime, projectileCount and
// damageRate all start at 0 under Positive. projectileSpeed is NonNegative, so 0 is a legal speed
// here, while the ice shard and fireball lists demand one above 0. The additional damage and its
// radius may both stay 0.
#define BRANNOCH_SOLAR_MAGNIFIER_LEVEL(X)                                           \
  X(float, abilityCooldown, AbilityCooldown, 0.0f, Positive)                        \
  X(float, projectileLifetime, ProjectileLifetime, 0.0f, Positive)                  \
  X(float, timeBetweenProjectiles, TimeBetweenProjectiles, 0.0f, NonNegative)       \
  X(int32_t, projectileCount, ProjectileCount, 0, Positive)                         \
  X(float, damagePerSecond, DamagePerSecond, 0.0f, NonNegative)                     \
  X(float, damageRate, DamageRate, 0.0f, Positive)                                  \
  X(float, additionalDamagePerSecond, AdditionalDamagePerSecond, 0.0f, NonNegative) \
  X(float, additionalDamageRadius, AdditionalDamageRadius, 0.0f, NonNegative)       \
  X(float, projectileSpeed, ProjectileSpeed, 0.0f, NonNegative)
// projectileCount, projectileLifetime and abilityCooldown must be set, as their defaults of 0
// fail. initialRadius, angularSpeed and damage also start at 0 but pass, so leaving one of them
// out of a level goes unreported.
#define BRANNOCH_LUNAR_PROJECTOR_LEVEL(X)                          \
  X(int32_t, projectileCount, ProjectileCount, 0, Positive)        \
  X(float, projectileLifetime, ProjectileLifetime, 0.0f, Positive) \
  X(float, abilityCooldown, AbilityCooldown, 0.0f, Positive)       \
  X(float, initialRadius, InitialRadius, 0.0f, NonNegative)        \
  X(float, angularSpeed, AngularSpeed, 0.0f, Any)                  \
  X(float, damage, Damage, 0.0f, NonNegative)

// ---- zones, traps and companions ----
#define BRANNOCH_ROLLING_STONE_LEVEL(X)             \
  X(float, speed, Speed, 0.0f, Positive)            \
  X(float, angularSpeed, AngularSpeed, 180.0f, Any) \
  X(float, damage, Damage, 0.0f, NonNegative)       \
  X(float, size, Size, 0.0f, Positive)
// A record left at its defaults is valid, including a mineSpawnRadius of 0. mineTriggerRadius and
// mineDamageRadius are separate numbers with no check between them: a trigger radius of 3 with a
// damage radius of 1 passes.
#define BRANNOCH_MAGIC_RUNE_LEVEL(X)                             \
  X(int32_t, minesCount, MinesCount, 1, Positive)                \
  X(float, abilityCooldown, AbilityCooldown, 7.0f, Positive)     \
  X(float, mineSpawnRadius, MineSpawnRadius, 0.0f, NonNegative)  \
  X(float, mineLifetime, MineLifetime, 10.0f, Positive)          \
  X(float, damage, Damage, 10.0f, NonNegative)                   \
  X(float, mineSize, MineSize, 1.0f, Positive)                   \
  X(float, mineTriggerRadius, MineTriggerRadius, 1.0f, Positive) \
  X(float, mineDamageRadius, MineDamageRadius, 1.0f, Positive)
// The magic rune's fields with the same defaults and rules, plus spikesCount and spikeDamage. The
// lists are separate macros, so a change to a shared field of one has to be repeated in the other
// to keep them alike.
#define BRANNOCH_SPIKY_TRAP_LEVEL(X)                             \
  X(int32_t, minesCount, MinesCount, 1, Positive)                \
  X(int32_t, spikesCount, SpikesCount, 6, Positive)              \
  X(float, abilityCooldown, AbilityCooldown, 7.0f, Positive)     \
  X(float, mineSpawnRadius, MineSpawnRadius, 0.0f, NonNegative)  \
  X(float, mineLifetime, MineLifetime, 10.0f, Positive)          \
  X(float, damage, Damage, 10.0f, NonNegative)                   \
  X(float, spikeDamage, SpikeDamage, 10.0f, NonNegative)         \
  X(float, mineSize, MineSize, 1.0f, Positive)                   \
  X(float, mineTriggerRadius, MineTriggerRadius, 1.0f, Positive) \
  X(float, mineDamageRadius, MineDamageRadius, 1.0f, Positive)
// duration and tickInterval work as a pair: the defaults 4 and 0.5 give room for eight intervals.
// Both must be above 0, but an interval longer than the duration, such as 5 against 4, is not
// reported. All defaults pass.
#define BRANNOCH_HOLY_WATER_LEVEL(X)                              \
  X(int32_t, count, Count, 1, Positive)                           \
  X(float, cooldown, Cooldown, 6.0f, Positive)                    \
  X(float, spawnRadius, SpawnRadius, 2.0f, NonNegative)           \
  X(float, duration, Duration, 4.0f, Positive)                    \
  X(float, tickInterval, TickInterval, 0.5f, Positive)            \
  X(float, damageMultiplier, DamageMultiplier, 1.0f, NonNegative) \
  X(float, radius, Radius, 1.5f, Positive)
// Differs from the holy water list in three ways: it has no count, damageMultiplier defaults to
// 1.2 instead of 1, and spreadDistance and spreadDelay are added. Both spread values may be 0, and
// the defaults all pass.
#define BRANNOCH_HOLY_LAVA_LEVEL(X)                               \
  X(float, cooldown, Cooldown, 6.0f, Positive)                    \
  X(float, spawnRadius, SpawnRadius, 2.0f, NonNegative)           \
  X(float, duration, Duration, 4.0f, Positive)                    \
  X(float, tickInterval, TickInterval, 0.5f, Positive)            \
  X(float, damageMultiplier, DamageMultiplier, 1.2f, NonNegative) \
  X(float, radius, Radius, 1.5f, Positive)                        \
  X(float, spreadDistance, SpreadDistance, 1.2f, NonNegative)     \
  X(float, spreadDelay, SpreadDelay, 0.15f, NonNegative)

// ---- projectiles ----
#define BRANNOCH_ICE_SHARD_LEVEL(X)                           \
  X(float, abilityCooldown, AbilityCooldown, 0.0f, Positive)  \
  X(float, projectileSpeed, ProjectileSpeed, 0.0f, Positive)  \
  X(float, damage, Damage, 0.0f, NonNegative)                 \
  X(float, projectileSize, ProjectileSize, 0.0f, Positive)    \
  X(int32_t, projectilesCount, ProjectilesCount, 0, Positive) \
  X(float, projectileLifetime, ProjectileLifetime, 0.0f, Positive)
// The ice shard's fields without abilityCooldown and projectileLifetime. Speed, size and count
// must be set because their 0 fails Positive; damage may stay 0 without a fault.
#define BRANNOCH_SILVER_STAKES_LEVEL(X)                      \
  X(float, projectileSpeed, ProjectileSpeed, 0.0f, Positive) \
  X(float, damage, Damage, 0.0f, NonNegative)                \
  X(float, projectileSize, ProjectileSize, 0.0f, Positive)   \
  X(int32_t, projectilesCount, ProjectilesCount, 0, Positive)
// Five defaults fail their rule: projectilesCount, abilityCooldown, fireballLifetime, speed and
// projectileSize. explosionRadius is NonNegative, so a fireball level with a radius of 0 is
// accepted. timeBetweenFireballs may be 0 too.
#define BRANNOCH_FIREBALL_LEVEL(X)                                        \
  X(int32_t, projectilesCount, ProjectilesCount, 0, Positive)             \
  X(float, timeBetweenFireballs, TimeBetweenFireballs, 0.0f, NonNegative) \
  X(float, abilityCooldown, AbilityCooldown, 0.0f, Positive)              \
  X(float, fireballLifetime, FireballLifetime, 0.0f, Positive)            \
  X(float, speed, Speed, 0.0f, Positive)                                  \
  X(float, damage, Damage, 0.0f, NonNegative)                             \
  X(float, projectileSize, ProjectileSize, 0.0f, Positive)                \
  X(float, explosionRadius, ExplosionRadius, 0.0f, NonNegative)
// explosionRadius is Positive here, stricter than in the fireball list, so a meteor level that
// leaves it at 0 gets a fault. There is no speed, lifetime or projectile size to author. The gap
// field is timeBetweenProjectiles, not the fireball's timeBetweenFireballs, so the name does not
// carry over when levels are copied.
#define BRANNOCH_METEOR_LEVEL(X)                                              \
  X(int32_t, projectilesCount, ProjectilesCount, 0, Positive)                 \
  X(float, timeBetweenProjectiles, TimeBetweenProjectiles, 0.0f, NonNegative) \
  X(float, abilityCooldown, AbilityCooldown, 0.0f, Positive)                  \
  X(float, damage, Damage, 0.0f, NonNegative)                                 \
  X(float, explosionRadius, ExplosionRadius, 0.0f, Positive)
// Both projectileLifetime and projectileTravelDistance must be above 0, and nothing compares them
// with each other. Together with projectileCount, abilityCooldown and projectileSize they make
// five numbers that a level has to set.
#define BRANNOCH_BOOMERANG_LEVEL(X)                                            \
  X(int32_t, projectileCount, ProjectileCount, 0, Positive)                    \
  X(float, projectileLifetime, ProjectileLifetime, 0.0f, Positive)             \
  X(float, timeBetweenProjectiles, TimeBetweenProjectiles, 0.0f, NonNegative)  \
  X(float, abilityCooldown, AbilityCooldown, 0.0f, Positive)                   \
  X(float, projectileTravelDistance, ProjectileTravelDistance, 0.0f, Positive) \
  X(float, damage, Damage, 0.0f, NonNegative)                                  \
  X(float, projectileSize, ProjectileSize, 0.0f, Positive)
// The boomerang's fields without projectileCount and timeBetweenProjectiles, and with an
// angularSpeed. Because that speed is under Any, its default of 0 passes unreported, unlike the
// zeros of lifetime, cooldown, travel distance and size.
#define BRANNOCH_RECOILER_LEVEL(X)                                             \
  X(float, projectileLifetime, ProjectileLifetime, 0.0f, Positive)             \
  X(float, abilityCooldown, AbilityCooldown, 0.0f, Positive)                   \
  X(float, projectileTravelDistance, ProjectileTravelDistance, 0.0f, Positive) \
  X(float, angularSpeed, AngularSpeed, 0.0f, Any)                              \
  X(float, damage, Damage, 0.0f, NonNegative)                                  \
  X(float, projectileSize, ProjectileSize, 0.0f, Positive)
// throwingForce takes the place of a projectile speed and must be above 0. A spread of 0 is legal.
// projectileCount, projectileLifetime, abilityCooldown and projectileSize need values as well,
// since their defaults fail.
#define BRANNOCH_FLYING_DAGGER_LEVEL(X)                                       \
  X(int32_t, projectileCount, ProjectileCount, 0, Positive)                   \
  X(float, projectileLifetime, ProjectileLifetime, 0.0f, Positive)            \
  X(float, timeBetweenProjectiles, TimeBetweenProjectiles, 0.0f, NonNegative) \
  X(float, abilityCooldown, AbilityCooldown, 0.0f, Positive)                  \
  X(float, throwingForce, ThrowingForce, 0.0f, Positive)                      \
  X(float, spread, Spread, 0.0f, NonNegative)                                 \
  X(float, damage, Damage, 0.0f, NonNegative)                                 \
  X(float, projectileSize, ProjectileSize, 0.0f, Positive)
// Keeps only three of the flying dagger's fields. projectileCount and abilityCooldown must be set;
// damage may stay 0, so a level without a damage value is not reported.
#define BRANNOCH_TWIN_DAGGER_LEVEL(X)                        \
  X(int32_t, projectileCount, ProjectileCount, 0, Positive)  \
  X(float, abilityCooldown, AbilityCooldown, 0.0f, Positive) \
  X(float, damage, Damage, 0.0f, NonNegative)

// ---- weapons ----
#define BRANNOCH_SHOOTING_WEAPON_LEVEL(X)                    \
  X(float, abilityCooldown, AbilityCooldown, 0.0f, Positive) \
  X(float, projectileSpeed, ProjectileSpeed, 0.0f, Positive) \
  X(float, damage, Damage, 0.0f, NonNegative)                \
  X(float, projectileSize, ProjectileSize, 0.0f, Positive)   \
  X(float, projectileLifetime, ProjectileLifetime, 0.0f, Positive)
// abilityCooldown, slashesCount and slashSize must be set. timeBetweenSlashes may be 0 even when
// slashesCount is above 1.
#define BRANNOCH_STEEL_SWORD_LEVEL(X)                        \
  X(float, abilityCooldown, AbilityCooldown, 0.0f, Positive) \
  X(int32_t, slashesCount, SlashesCount, 0, Positive)        \
  X(float, damage, Damage, 0.0f, NonNegative)                \
  X(float, slashSize, SlashSize, 0.0f, Positive)             \
  X(float, timeBetweenSlashes, TimeBetweenSlashes, 0.0f, NonNegative)
// The steel sword's fields plus waveDamage. That field starts at 0 under NonNegative, so a level
// that forgets it passes the check with a wave damage of 0.
#define BRANNOCH_SACRED_BLADE_LEVEL(X)                       \
  X(float, abilityCooldown, AbilityCooldown, 0.0f, Positive) \
  X(int32_t, slashesCount, SlashesCount, 0, Positive)        \
  X(float, damage, Damage, 0.0f, NonNegative)                \
  X(float, waveDamage, WaveDamage, 0.0f, NonNegative)        \
  X(float, slashSize, SlashSize, 0.0f, Positive)             \
  X(float, timeBetweenSlashes, TimeBetweenSlashes, 0.0f, NonNegative)

// ---- passives and endgame rewards: each level's value is the total, not an increment (Pierce adds) ----
#define BRANNOCH_MAGNET_LEVEL(X) X(float, radiusMultiplier, RadiusMultiplier, 1.0f, Positive)
// The multipliers from here on default to 1, the factor that changes nothing. Positive rejects 0
// and negatives but accepts values below 1, so 0.8 is a valid level.
#define BRANNOCH_MOVE_SPEED_LEVEL(X) X(float, speedMultiplier, SpeedMultiplier, 1.0f, Positive)
#define BRANNOCH_DAMAGE_LEVEL(X) X(float, damageMultiplier, DamageMultiplier, 1.0f, Positive)
#define BRANNOCH_MAX_HP_LEVEL(X) X(float, maxHPMultiplier, MaxHPMultiplier, 1.0f, Positive)
#define BRANNOCH_XP_LEVEL(X) X(float, xpMultiplier, XpMultiplier, 1.0f, Positive)
// A shorter cooldown is a factor below 1: 0.9 makes 6 seconds 5.4. A factor of 0 would bring any
// cooldown it multiplies to 0, and Positive rules that out.
#define BRANNOCH_COOLDOWN_LEVEL(X) X(float, cooldownMultiplier, CooldownMultiplier, 1.0f, Positive)
// restoredHPPercent is a whole number of percent, so a fraction such as 0.5 cannot be expressed.
// It may be 0, but cooldown has to be set, as its default of 0 fails.
#define BRANNOCH_RESTORE_HP_LEVEL(X)                               \
  X(int32_t, restoredHPPercent, RestoredHPPercent, 1, NonNegative) \
  X(float, cooldown, Cooldown, 0.0f, Positive)
// A whole percentage, not a factor: 10 stands for ten percent, where the multiplier lists would
// write a fraction. The rule sets a lower bound of 0 and no upper one.
#define BRANNOCH_DAMAGE_REDUCTION_LEVEL(X) X(int32_t, damageReductionPercent, DamageReductionPercent, 10, NonNegative)
#define BRANNOCH_PROJECTILE_SPEED_LEVEL(X) \
  X(float, projectileSpeedMultiplier, ProjectileSpeedMultiplier, 1.0f, Positive)
#define BRANNOCH_SIZE_LEVEL(X) X(float, sizeMultiplier, SizeMultiplier, 1.0f, Positive)
#define BRANNOCH_DURATION_LEVEL(X) X(float, durationMultiplier, DurationMultiplier, 1.0f, Positive)
#define BRANNOCH_GOLD_LEVEL(X) X(float, goldMultiplier, GoldMultiplier, 1.0f, Positive)
// An integer amount with a default of 1. As it is added, the value that changes nothing is 0, not
// 1 as for the multipliers, and NonNegative allows it.
#define BRANNOCH_PIERCE_LEVEL(X) X(int32_t, pierceAmount, PierceAmount, 1, NonNegative)
// The spelling of healPersentage is also the name the value is read under, so level data must use
// it exactly. Correcting it here means changing that data too.
#define BRANNOCH_HEAL_ENDGAME_LEVEL(X) X(int32_t, healPersentage, HealPersentage, 40, NonNegative)
// A flat amount of gold in whole units, unlike goldMultiplier above, which is a factor.
#define BRANNOCH_GOLD_ENDGAME_LEVEL(X) X(int32_t, goldAmount, GoldAmount, 40, NonNegative)

namespace Brannoch::Abilities {

// BRANNOCH_ABILITY_KINDS refers to this record by the same spelling, with "Start", so a rename has
// to be made in both places. The record's name is not part of the level data; only its field names
// are.
BRANNOCH_ABILITY_LEVEL(ShootingStartAbilityLevel, BRANNOCH_SHOOTING_STAR_LEVEL);
BRANNOCH_ABILITY_LEVEL(VoidStartAbilityLevel, BRANNOCH_VOID_STAR_LEVEL);
BRANNOCH_ABILITY_LEVEL(GuardianEyeAbilityLevel, BRANNOCH_GUARDIAN_EYE_LEVEL);
BRANNOCH_ABILITY_LEVEL(TimeGazerAbilityLevel, BRANNOCH_TIME_GAZER_LEVEL);
BRANNOCH_ABILITY_LEVEL(ArcaneShieldAbilityLevel, BRANNOCH_ARCANE_SHIELD_LEVEL);
BRANNOCH_ABILITY_LEVEL(ArcaneOrbsAbilityLevel, BRANNOCH_ARCANE_ORBS_LEVEL);
BRANNOCH_ABILITY_LEVEL(LightningAmuletAbilityLevel, BRANNOCH_LIGHTNING_AMULET_LEVEL);
BRANNOCH_ABILITY_LEVEL(ThunderRingAbilityLevel, BRANNOCH_THUNDER_RING_LEVEL);
BRANNOCH_ABILITY_LEVEL(SolarMagnifierAbilityLevel, BRANNOCH_SOLAR_MAGNIFIER_LEVEL);
BRANNOCH_ABILITY_LEVEL(LunarProjectorAbilityLevel, BRANNOCH_LUNAR_PROJECTOR_LEVEL);
BRANNOCH_ABILITY_LEVEL(RollingStoneAbilityLevel, BRANNOCH_ROLLING_STONE_LEVEL);
// Built from the rolling stone's list, so a field added there appears in both records. They remain
// two unrelated types, and a pointer to one cannot stand in for the other.
BRANNOCH_ABILITY_LEVEL(MaceBallAbilityLevel, BRANNOCH_ROLLING_STONE_LEVEL);
BRANNOCH_ABILITY_LEVEL(MagicRuneAbilityLevel, BRANNOCH_MAGIC_RUNE_LEVEL);
BRANNOCH_ABILITY_LEVEL(SpikyTrapAbilityLevel, BRANNOCH_SPIKY_TRAP_LEVEL);
BRANNOCH_ABILITY_LEVEL(HolyWaterAbilityLevel, BRANNOCH_HOLY_WATER_LEVEL);
BRANNOCH_ABILITY_LEVEL(HolyLavaAbilityLevel, BRANNOCH_HOLY_LAVA_LEVEL);
BRANNOCH_ABILITY_LEVEL(IceShardAbilityLevel, BRANNOCH_ICE_SHARD_LEVEL);
BRANNOCH_ABILITY_LEVEL(SilverStakesAbilityLevel, BRANNOCH_SILVER_STAKES_LEVEL);
BRANNOCH_ABILITY_LEVEL(FireballAbilityLevel, BRANNOCH_FIREBALL_LEVEL);
BRANNOCH_ABILITY_LEVEL(MeteorAbilityLevel, BRANNOCH_METEOR_LEVEL);
BRANNOCH_ABILITY_LEVEL(BoomerangAbilityLevel, BRANNOCH_BOOMERANG_LEVEL);
BRANNOCH_ABILITY_LEVEL(RecoilerAbilityLevel, BRANNOCH_RECOILER_LEVEL);
BRANNOCH_ABILITY_LEVEL(FlyingDaggerAbilityLevel, BRANNOCH_FLYING_DAGGER_LEVEL);
BRANNOCH_ABILITY_LEVEL(TwinDaggerAbilityLevel, BRANNOCH_TWIN_DAGGER_LEVEL);
// This record and the next three share one list and therefore the same fields, defaults and rules.
// A field needed by just one of these weapons calls for a list of its own, or the other three get
// it as well.
BRANNOCH_ABILITY_LEVEL(WoodenWandWeaponAbilityLevel, BRANNOCH_SHOOTING_WEAPON_LEVEL);
BRANNOCH_ABILITY_LEVEL(VeteranBowWeaponAbilityLevel, BRANNOCH_SHOOTING_WEAPON_LEVEL);
// Paired in BRANNOCH_ABILITY_KINDS with ScepterWeaponAbilityData, whose ability type is named
// AncientScepter.
BRANNOCH_ABILITY_LEVEL(ScepterWeaponAbilityLevel, BRANNOCH_SHOOTING_WEAPON_LEVEL);
BRANNOCH_ABILITY_LEVEL(ElfenBowWeaponAbilityLevel, BRANNOCH_SHOOTING_WEAPON_LEVEL);
BRANNOCH_ABILITY_LEVEL(SteelSwordWeaponAbilityLevel, BRANNOCH_STEEL_SWORD_LEVEL);
BRANNOCH_ABILITY_LEVEL(SacredBladeAbilityLevel, BRANNOCH_SACRED_BLADE_LEVEL);
BRANNOCH_ABILITY_LEVEL(MagnetAbilityLevel, BRANNOCH_MAGNET_LEVEL);
BRANNOCH_ABILITY_LEVEL(MoveSpeedAbilityLevel, BRANNOCH_MOVE_SPEED_LEVEL);
BRANNOCH_ABILITY_LEVEL(DamageAbilityLevel, BRANNOCH_DAMAGE_LEVEL);
BRANNOCH_ABILITY_LEVEL(MaxHPAbilityLevel, BRANNOCH_MAX_HP_LEVEL);
BRANNOCH_ABILITY_LEVEL(XPAbilityLevel, BRANNOCH_XP_LEVEL);
BRANNOCH_ABILITY_LEVEL(CooldownAbilityLevel, BRANNOCH_COOLDOWN_LEVEL);
BRANNOCH_ABILITY_LEVEL(RestoreHPAbilityLevel, BRANNOCH_RESTORE_HP_LEVEL);
BRANNOCH_ABILITY_LEVEL(DamageReductionAbilityLevel, BRANNOCH_DAMAGE_REDUCTION_LEVEL);
BRANNOCH_ABILITY_LEVEL(ProjectileSpeedAbilityLevel, BRANNOCH_PROJECTILE_SPEED_LEVEL);
BRANNOCH_ABILITY_LEVEL(SizeAbilityLevel, BRANNOCH_SIZE_LEVEL);
BRANNOCH_ABILITY_LEVEL(DurationAbilityLevel, BRANNOCH_DURATION_LEVEL);
// Belongs to the ability type IncreasedGold; GoldEndgameAbilityLevel below is a different record
// for the type GoldEndgame.
BRANNOCH_ABILITY_LEVEL(GoldAbilityLevel, BRANNOCH_GOLD_LEVEL);
BRANNOCH_ABILITY_LEVEL(PierceAbilityLevel, BRANNOCH_PIERCE_LEVEL);
BRANNOCH_ABILITY_LEVEL(HealEndgameAbilityLevel, BRANNOCH_HEAL_ENDGAME_LEVEL);
BRANNOCH_ABILITY_LEVEL(GoldEndgameAbilityLevel, BRANNOCH_GOLD_ENDGAME_LEVEL);

}  // namespace Brannoch::Abilities
