#pragma once
// Time gazer (the guardian eye evolved): the same circle, and every enemy
// inside it is slowed by the slow-down effect until it leaves. The effect's
// factor is the level's `slowDownMultiplier` at acquisition; later levels
// keep it.
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/orbit/AuraAbilityBehavior.h"
#include "game/player/Effect.h"

namespace Brannoch::Abilities {

class TimeZoneAbilityBehavior final : public AuraAbilityBehavior<TimeGazerAbilityData, TimeGazerAbilityLevel> {
  ENGINE_COMPONENT(TimeZoneAbilityBehavior)

 public:
  void Init(AbilityData* data, int32_t levelId) override {
    AuraAbilityBehavior::Init(data, levelId);
    if (const TimeGazerAbilityLevel* level = AbilityLevel()) slowDownEffect_.SetModifier(level->SlowDownMultiplier());
  }

  const Effect& SlowDownEffect() const { return slowDownEffect_; }

 protected:
  AbilityType AuraSource() const override { return AbilityType::TimeGazer; }
  int32_t SoundHash() const override { return Engine::StringHash("Time Gazer"); }
  bool PlaysSoundInUpdate() const override { return false; }
  void OnEntered(Enemy::EnemyBehavior& enemy) override { enemy.AddEffect(slowDownEffect_); }
  void OnLeft(Enemy::EnemyBehavior& enemy) override { enemy.RemoveEffect(slowDownEffect_); }

 private:
  Effect slowDownEffect_{EffectType::Speed, 1.0f};
};

}  // namespace Brannoch::Abilities
