#pragma once
// Holy water: every cooldown (the first at once) `count` bottles are thrown
// around the hero, each landing `spawnRadius` away (give or take a tenth)
// in a random direction.
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/zone/HolyWaterAreaBehavior.h"
#include "game/abilities/zone/PlacingAbilityBehavior.h"

namespace Brannoch::Abilities {

class HolyWaterAbilityBehavior final
    : public PlacingAbilityBehavior<HolyWaterAbilityData, HolyWaterAbilityLevel, HolyWaterAreaBehavior> {
  ENGINE_COMPONENT(HolyWaterAbilityBehavior)

 public:
  static constexpr std::string_view POOL_NAME = "Holy Water Ability";
  static constexpr int POOL_SIZE = 6;
  static constexpr float SPREAD_MIN = 0.9f;  // of the spawn radius
  static constexpr float SPREAD_MAX = 1.1f;
  static constexpr float FLIGHT_ALLOWANCE = 1.0f;  // game seconds of a throw before its pool counts

  Engine::Ref<Engine::GameObject> areaPrefab;  // the bottle and its pool

  void Fields(Engine::FieldVisitor& v) override { v("areaPrefab", areaPrefab); }

  static HolyAreaNumbers NumbersOf(const HolyWaterAbilityLevel& level);
  HolyWaterAreaBehavior* ThrowBottle(const HolyWaterAbilityLevel& level);

 protected:
  std::string_view PoolName() const override { return POOL_NAME; }
  int PoolSize() const override { return POOL_SIZE; }
  Engine::GameObject* PlacedTemplate() const override { return areaPrefab.Get(); }
  void PlaceBatch(const HolyWaterAbilityLevel& level) override;
  float CooldownOf(const HolyWaterAbilityLevel& level) const override { return level.Cooldown(); }
  int MostOut(const HolyWaterAbilityLevel& level) const override {
    return level.Count() * BatchesOut(level.Duration() + FLIGHT_ALLOWANCE, level.Cooldown());
  }
};

}  // namespace Brannoch::Abilities
