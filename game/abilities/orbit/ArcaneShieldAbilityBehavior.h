#pragma once
// Arcane shield: orbs circling the hero that break on the enemies they
// touch; once the last one is gone a fresh set comes back after the
// level's refill delay (one refill at a time, however many break meanwhile).
#include <vector>

#include "engine/core/Fields.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/common/LiveProjectiles.h"
#include "game/abilities/orbit/ArcaneShieldOrbProjectile.h"
#include "game/services/easing/IEasingCoroutine.h"

namespace Brannoch::Abilities {

class ArcaneShieldAbilityBehavior final : public AbilityBehavior<ArcaneShieldAbilityData, ArcaneShieldAbilityLevel> {
  ENGINE_COMPONENT(ArcaneShieldAbilityBehavior)

 public:
  static constexpr std::string_view POOL_NAME = "Arcane Shield Orb";
  static constexpr int POOL_SIZE = 8;

  Engine::Ref<Engine::GameObject> orbPrefab;

  void Fields(Engine::FieldVisitor& v) override { v("orbPrefab", orbPrefab); }
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void SetAbilityLevel(int32_t levelId) override;
  void Clear() override;

  const std::vector<Engine::Ref<ArcaneShieldOrbProjectile>>& Orbs() const { return orbs_; }
  bool IsRefilling() const { return refilling_; }
  float Angle() const { return angle_; }

 private:
  void SpawnOrbs();
  void RequestRefill();
  void OnOrbDestroyed(ArcaneShieldOrbProjectile* orb);
  void StopOrbs();

  LiveProjectiles<ArcaneShieldOrbProjectile> pool_;
  std::vector<Engine::Ref<ArcaneShieldOrbProjectile>> orbs_;
  Easing::IEasingCoroutine refill_;
  float angle_ = 0.0f;
  bool refilling_ = false;
};

}  // namespace Brannoch::Abilities
