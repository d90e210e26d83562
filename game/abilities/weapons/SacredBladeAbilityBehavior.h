#pragma once
// The sacred blade, the sword's evolution: it picks the closest enemy in
// reach and swings its volley from where the hero stood at that moment (the
// anchor) toward it, each slash throwing a wave that rolls on along the
// slash. The volley goes on while the target lives and stays within reach of
// the hero, wherever the hero walks meanwhile; the anchor stays put.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/weapons/LiveList.h"
#include "game/abilities/weapons/SlashWeaponCore.h"
#include "game/player/SimplePlayerProjectileBehavior.h"
#include "game/services/pool/PoolComponent.h"

namespace Brannoch {

class SacredBladeAbilityBehavior final
    : public AbilityBehavior<Abilities::SacredBladeAbilityData, Abilities::SacredBladeAbilityLevel> {
  ENGINE_COMPONENT(SacredBladeAbilityBehavior)

 public:
  static constexpr std::string_view SLASH_POOL_NAME = "Blade Slash";
  static constexpr int SLASH_POOL_SIZE = 6;
  static constexpr std::string_view WAVE_POOL_NAME = "Blade Wave";
  static constexpr int WAVE_POOL_SIZE = 12;
  static constexpr std::string_view ATTACK_SOUND = "Sacred Blade Attack";

  // ---- authored ----
  Engine::Ref<Engine::GameObject> slashPrefab;                  // a SwordSlashBehavior template
  Engine::Ref<Engine::GameObject> wavePrefab;                   // a SimplePlayerProjectileBehavior template
  std::vector<Engine::Ref<Engine::Transform>> shashDirections;  // slash i turned by marker i's local rotation
  float attackRange = 6.0f;                                     // world units around the hero's centre
  int32_t enemyLayer = static_cast<int32_t>(Weapons::WeaponTargeting::DEFAULT_ENEMY_LAYER_MASK);  // layer mask
  float attackAnimDelay = 0.35f;  // game seconds between attack animations

  SacredBladeAbilityBehavior() : core_(AbilityType::SacredBlade, ATTACK_SOUND) {}

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void SetAbilityLevel(int32_t levelId) override;
  void Clear() override;

  // Level x the hero's cooldown multiplier, in game seconds.
  float AbilityCooldown() const;
  const Weapons::SlashWeaponCore& Core() const { return core_; }
  size_t LiveWaveCount() const { return waves_.Count(); }
  const Pool::PoolComponent<SimplePlayerProjectileBehavior>* GetWavePool() const { return wavePool_.get(); }
  // The volley under way: where it swings from, and whether there is one.
  bool HasAnchor() const { return hasAnchor_; }
  Engine::Vec2 Anchor() const { return anchor_; }

 private:
  using WavePool = Pool::PoolComponent<SimplePlayerProjectileBehavior>;

  void EnsurePools();
  void LaunchWave(float angle, float damage);
  void EndLive();
  bool TargetStillThere(const Engine::Ref<Enemy::EnemyBehavior>& target) const;
  Engine::Routine AttackRoutine();

  Weapons::SlashWeaponCore core_;
  std::unique_ptr<WavePool> wavePool_;
  Weapons::LiveList<SimplePlayerProjectileBehavior> waves_;
  Engine::RoutineHandle routine_;
  Engine::Vec2 anchor_{};
  bool hasAnchor_ = false;
  bool warnedNoPrefab_ = false;
};

}  // namespace Brannoch
