#pragma once
// Arcane orbs (the arcane shield evolved): orbs circle the hero and are
// fired one at a time, one every fire cooldown, at the enemy closest to the
// hero once it comes within the detection radius. After the last one a
// fresh set comes a fire cooldown later, ready to fire `refillDelay` after
// that.
#include <vector>

#include "engine/core/Fields.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/common/LiveProjectiles.h"
#include "game/abilities/orbit/ArcaneOrbProjectile.h"
#include "game/services/easing/IEasingCoroutine.h"

namespace Brannoch::Abilities {

class ArcaneOrbsAbilityBehavior final : public AbilityBehavior<ArcaneOrbsAbilityData, ArcaneOrbsAbilityLevel> {
  ENGINE_COMPONENT(ArcaneOrbsAbilityBehavior)

 public:
  static constexpr std::string_view POOL_NAME = "Arcane Orbs Projectile";
  static constexpr int POOL_SIZE = 10;

  Engine::Ref<Engine::GameObject> orbPrefab;
  float refillDelay = 0.5f;  // game seconds from a refill to the first shot

  void Fields(Engine::FieldVisitor& v) override {
    v("orbPrefab", orbPrefab);
    v("refillDelay", refillDelay);
  }
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void SetAbilityLevel(int32_t levelId) override;
  void Clear() override;

  const std::vector<Engine::Ref<ArcaneOrbProjectile>>& Orbs() const { return orbs_; }
  bool CanFire() const { return canFire_; }

 private:
  void Refill();
  void FireAt(Engine::Vec2 target, const ArcaneOrbsAbilityLevel& level);
  void StopOrbs();

  LiveProjectiles<ArcaneOrbProjectile> pool_;
  std::vector<Engine::Ref<ArcaneOrbProjectile>> orbs_;  // those on the ring
  Easing::IEasingCoroutine refill_;
  Easing::IEasingCoroutine allowFire_;
  float angle_ = 0.0f;
  float fireTimer_ = 0.0f;
  bool canFire_ = false;
};

}  // namespace Brannoch::Abilities
