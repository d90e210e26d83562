#pragma once
// Holy lava (holy water evolved): every cooldown (the first at once) one
// bottle of lava is thrown `spawnRadius` away from the hero in a random
// direction; where it lands the lava spreads. The spread pools come from the
// same pool as the bottles.
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/zone/HolyLavaAreaBehavior.h"
#include "game/abilities/zone/PlacingAbilityBehavior.h"

namespace Brannoch::Abilities {

class HolyLavaAbilityBehavior final
    : public PlacingAbilityBehavior<HolyLavaAbilityData, HolyLavaAbilityLevel, HolyLavaAreaBehavior>,
      public ISpreadAreas {
  ENGINE_COMPONENT(HolyLavaAbilityBehavior)

 public:
  static constexpr std::string_view POOL_NAME = "Holy Lava Ability";
  static constexpr int POOL_SIZE = 6;
  static constexpr float FLIGHT_ALLOWANCE = 1.0f;  // game seconds of a throw before its pool counts

  Engine::Ref<Engine::GameObject> areaPrefab;  // the bottle and its pool

  void Fields(Engine::FieldVisitor& v) override { v("areaPrefab", areaPrefab); }

  static HolyAreaNumbers NumbersOf(const HolyLavaAbilityLevel& level);
  HolyLavaAreaBehavior* ThrowBottle(const HolyLavaAbilityLevel& level);
  HolyLavaAreaBehavior* TakeSpreadArea() override;

 protected:
  std::string_view PoolName() const override { return POOL_NAME; }
  int PoolSize() const override { return POOL_SIZE; }
  Engine::GameObject* PlacedTemplate() const override { return areaPrefab.Get(); }
  void PlaceBatch(const HolyLavaAbilityLevel& level) override { ThrowBottle(level); }
  float CooldownOf(const HolyLavaAbilityLevel& level) const override { return level.Cooldown(); }
  // A landing brings its six spread pools, which end before it does.
  int MostOut(const HolyLavaAbilityLevel& level) const override {
    return (1 + HolyLavaAreaBehavior::SPREAD_COUNT) * BatchesOut(level.Duration() + FLIGHT_ALLOWANCE, level.Cooldown());
  }
};

}  // namespace Brannoch::Abilities
