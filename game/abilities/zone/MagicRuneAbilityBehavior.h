#pragma once
// Magic rune: every cooldown (the first at once) `minesCount` runes are laid
// around the hero, `mineSpawnRadius` away (give or take a tenth) in random
// directions, with one set-up sound for the lot.
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/zone/MagicRuneMineBehavior.h"
#include "game/abilities/zone/PlacingAbilityBehavior.h"

namespace Brannoch::Abilities {

class MagicRuneAbilityBehavior final
    : public PlacingAbilityBehavior<MagicRuneAbilityData, MagicRuneAbilityLevel, MagicRuneMineBehavior> {
  ENGINE_COMPONENT(MagicRuneAbilityBehavior)

 public:
  static constexpr std::string_view POOL_NAME = "Magic Rune Ability";
  static constexpr int POOL_SIZE = 6;
  static constexpr int32_t SET_UP_SOUND = Engine::StringHash("Magic Rune Setup");

  Engine::Ref<Engine::GameObject> minePrefab;

  void Fields(Engine::FieldVisitor& v) override { v("minePrefab", minePrefab); }

  static MineNumbers NumbersOf(const MagicRuneAbilityLevel& level, float sizeMultiplier);

 protected:
  std::string_view PoolName() const override { return POOL_NAME; }
  int PoolSize() const override { return POOL_SIZE; }
  Engine::GameObject* PlacedTemplate() const override { return minePrefab.Get(); }
  void PlaceBatch(const MagicRuneAbilityLevel& level) override;
  float CooldownOf(const MagicRuneAbilityLevel& level) const override { return level.AbilityCooldown(); }
  int MostOut(const MagicRuneAbilityLevel& level) const override {
    return level.MinesCount() * BatchesOut(level.MineLifetime() + MineBehavior::FINISH_DELAY, level.AbilityCooldown());
  }
};

}  // namespace Brannoch::Abilities
