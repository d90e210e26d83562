#pragma once
// The steel sword: while an enemy is within reach, a volley of slashes
// around the hero, the first toward where the hero looks and the others
// turned by the direction markers. The volley stops at the first slash for
// which no enemy is in reach any more; the rest of the cooldown follows in
// full either way.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/weapons/SlashWeaponCore.h"

namespace Brannoch {

class SwordWeaponAbilityBehavior final
    : public AbilityBehavior<Abilities::SteelSwordWeaponAbilityData, Abilities::SteelSwordWeaponAbilityLevel> {
  ENGINE_COMPONENT(SwordWeaponAbilityBehavior)

 public:
  static constexpr std::string_view POOL_NAME = "Sword Slash";
  static constexpr int POOL_SIZE = 50;
  static constexpr std::string_view ATTACK_SOUND = "Steel Sword Attack";

  // ---- authored ----
  Engine::Ref<Engine::GameObject> slashPrefab;                  // a SwordSlashBehavior template
  std::vector<Engine::Ref<Engine::Transform>> shashDirections;  // slash i turned by marker i's local rotation
  float attackRange = 2.0f;                                     // world units around the hero's centre
  int32_t enemyLayer = static_cast<int32_t>(Weapons::WeaponTargeting::DEFAULT_ENEMY_LAYER_MASK);  // layer mask
  float attackAnimDelay = 0.35f;  // game seconds between attack animations

  SwordWeaponAbilityBehavior() : core_(AbilityType::SteelSword, ATTACK_SOUND) {}

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void SetAbilityLevel(int32_t levelId) override;
  void Clear() override;

  // Level x the hero's cooldown multiplier, in game seconds.
  float AbilityCooldown() const;
  const Weapons::SlashWeaponCore& Core() const { return core_; }

 private:
  void EnsurePool();
  bool EnemyInRange();
  Engine::Routine AttackRoutine();

  Weapons::SlashWeaponCore core_;
  Engine::RoutineHandle routine_;
  bool warnedNoPrefab_ = false;
};

}  // namespace Brannoch
