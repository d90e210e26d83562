#pragma once
// Spiky trap (the magic rune evolved): laid as runes are, each trap also
// scatters `spikesCount` spikes when it bursts. The spikes come from a pool
// of the ability's own, so they go with it.
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/common/LiveProjectiles.h"
#include "game/abilities/zone/PlacingAbilityBehavior.h"
#include "game/abilities/zone/SpikyTrapBehavior.h"
#include "game/player/SimplePlayerProjectileBehavior.h"

namespace Brannoch::Abilities {

class SpikyTrapAbilityBehavior final
    : public PlacingAbilityBehavior<SpikyTrapAbilityData, SpikyTrapAbilityLevel, SpikyTrapBehavior>,
      public ISpikeLauncher {
  ENGINE_COMPONENT(SpikyTrapAbilityBehavior)

 public:
  static constexpr std::string_view POOL_NAME = "Spiky Trap Mine";
  static constexpr std::string_view SPIKE_POOL_NAME = "Spiky Trap Mine Spike";
  static constexpr int POOL_SIZE = 6;
  static constexpr int SPIKE_POOL_SIZE = 6;
  static constexpr int32_t SET_UP_SOUND = Engine::StringHash("Spiky Trap Set Up");

  Engine::Ref<Engine::GameObject> minePrefab;
  Engine::Ref<Engine::GameObject> spikePrefab;

  void Fields(Engine::FieldVisitor& v) override {
    v("minePrefab", minePrefab);
    v("spikePrefab", spikePrefab);
  }
  void Awake() override;
  void OnDestroy() override;

  static MineNumbers NumbersOf(const SpikyTrapAbilityLevel& level, float sizeMultiplier);
  void LaunchSpike(Engine::Vec2 from, Engine::Vec2 direction, float damageMultiplier) override;
  LiveProjectiles<SimplePlayerProjectileBehavior>& Spikes() { return spikes_; }

 protected:
  std::string_view PoolName() const override { return POOL_NAME; }
  int PoolSize() const override { return POOL_SIZE; }
  Engine::GameObject* PlacedTemplate() const override { return minePrefab.Get(); }
  void PlaceBatch(const SpikyTrapAbilityLevel& level) override;
  float CooldownOf(const SpikyTrapAbilityLevel& level) const override { return level.AbilityCooldown(); }
  int MostOut(const SpikyTrapAbilityLevel& level) const override {
    return level.MinesCount() * BatchesOut(level.MineLifetime() + MineBehavior::FINISH_DELAY, level.AbilityCooldown());
  }
  // Spikes for two batches bursting together; more are made if ever needed.
  void OnLevelApplied(const SpikyTrapAbilityLevel& level) override {
    PrepareSpikes();
    GrowPool(spikes_, 2 * level.MinesCount() * level.SpikesCount());
  }
  void OnCleared() override { spikes_.Destroy(); }

 private:
  void PrepareSpikes();

  LiveProjectiles<SimplePlayerProjectileBehavior> spikes_;
};

}  // namespace Brannoch::Abilities
