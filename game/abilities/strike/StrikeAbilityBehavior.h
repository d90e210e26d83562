#pragma once
// What the lightning abilities share: a pool of strike flashes and the
// strike cadence. The cadence starts when the ability is acquired and runs
// through level changes, reading the level in force at every step, so a new
// level takes over from the next strike without resetting the cycle:
//
//   wait durationBetweenHits, strike; lightningsCount times;
//   then wait abilityCooldown x cooldown multiplier - durationBetweenHits.
//
// The first strike falls durationBetweenHits after acquisition; a whole
// cycle lasts the effective cooldown + (lightningsCount - 1) x durationBetweenHits.
// Subclasses give the flash pool's name and the strike itself.
#include <cstdint>
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/common/HeroStats.h"
#include "game/abilities/common/LiveProjectiles.h"
#include "game/abilities/strike/StrikeFlashBehavior.h"

namespace Brannoch::Abilities {

template <class T, class K>
class StrikeAbilityBehavior : public AbilityBehavior<T, K> {
 public:
  static constexpr int FLASH_POOL_SIZE = 6;
  // Where a strike that found no enemy flashes, from the hero's position.
  static constexpr Engine::Vec2 MISS_OFFSET{-1.0f, 1.0f};

  Engine::Ref<Engine::GameObject> strikeParticlePrefab;  // the flash template

  void Fields(Engine::FieldVisitor& v) override { v("strikeParticlePrefab", strikeParticlePrefab); }

  void Awake() override { PreparePools(); }

  void Init(AbilityData* data, int32_t levelId) override {
    AbilityBehavior<T, K>::Init(data, levelId);
    PreparePools();
    if (!cadenceRunning_ && this->AbilityLevel() != nullptr && this->IsActiveAndEnabled()) {
      cadenceRunning_ = true;
      cadence_ = this->StartRoutine(Cadence());
    }
  }

  void Clear() override {
    StopCadence();
    OnCleared();
    flashes_.Destroy();
    AbilityBehavior<T, K>::Clear();
  }

  void OnDisable() override { StopCadence(); }

  void OnDestroy() override {
    flashes_.Destroy();
    AbilityBehavior<T, K>::OnDestroy();
  }

  LiveProjectiles<StrikeFlashBehavior>& Flashes() { return flashes_; }
  bool IsCadenceRunning() const { return cadenceRunning_; }

  // One strike of the level in force (the cadence calls it; tests may too).
  virtual void Strike(const K& level) = 0;

 protected:
  virtual std::string_view FlashPoolName() const = 0;
  // The subclass's own pools, made beside the flashes'.
  virtual void PrepareMore() {}
  // The subclass's own objects, stopped and destroyed with the ability.
  virtual void OnCleared() {}

  // A flash standing on `at`; nothing without a template.
  void Flash(Engine::Vec2 at) {
    if (StrikeFlashBehavior* flash = flashes_.Take()) flash->Show(at);
  }

  // Where a strike with no enemy in view shows itself: beside the hero, up and left.
  static Engine::Vec2 MissPoint(const HeroStats& hero) {
    if (hero.player == nullptr) return MISS_OFFSET;
    const Engine::Vec3 at = hero.player->GetTransform().Position();
    return Engine::Vec2{at.x, at.y} + MISS_OFFSET;
  }

 private:
  void PreparePools() {
    if (strikeParticlePrefab.Get() != nullptr)
      flashes_.Prepare(FlashPoolName(), strikeParticlePrefab.Get(), FLASH_POOL_SIZE, this->TypeName());
    PrepareMore();
  }

  void StopCadence() {
    this->StopRoutine(cadence_);
    cadence_ = {};
    cadenceRunning_ = false;
  }

  Engine::Routine Cadence() {
    while (true) {
      const K* level = this->AbilityLevel();
      if (level == nullptr) {
        co_await Engine::NextFrame{};
        continue;
      }
      for (int32_t made = 0; level != nullptr && made < level->LightningsCount(); ++made) {
        co_await Engine::WaitForSeconds{level->DurationBetweenHits()};
        level = this->AbilityLevel();
        if (level != nullptr) Strike(*level);
      }
      if (level == nullptr) continue;
      const float rest = level->AbilityCooldown() * HeroStats::Read().cooldownMultiplier - level->DurationBetweenHits();
      if (rest > 0.0f) {
        co_await Engine::WaitForSeconds{rest};
      } else {
        co_await Engine::NextFrame{};
      }
    }
  }

  LiveProjectiles<StrikeFlashBehavior> flashes_;
  Engine::RoutineHandle cadence_;
  bool cadenceRunning_ = false;
};

}  // namespace Brannoch::Abilities
