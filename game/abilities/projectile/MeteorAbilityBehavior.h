#pragma once
// Meteor (the fireball evolved): volleys of meteors falling on random
// points of the view, never on the hero's own spot when the view allows.
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/projectile/MeteorProjectileBehavior.h"
#include "game/abilities/projectile/ProjectileAbilityBehavior.h"

namespace Brannoch::Abilities {

class MeteorAbilityBehavior final
    : public ProjectileAbilityBehavior<MeteorAbilityData, MeteorAbilityLevel, MeteorProjectileBehavior> {
  ENGINE_COMPONENT(MeteorAbilityBehavior)

 public:
  static constexpr std::string_view POOL_NAME = "Meteor Ability Projectile";
  static constexpr int POOL_SIZE = 6;
  static constexpr float MIN_DISTANCE_FROM_HERO = 0.5f;  // world units
  static constexpr int MAX_DRAWS = 11;                   // random points tried for an impact

  // A point of the view at least MIN_DISTANCE_FROM_HERO from `hero`, unless
  // MAX_DRAWS draws in a row all fell closer (then the last one).
  static Engine::Vec2 ImpactPointFor(Engine::Vec2 hero);

  MeteorProjectileBehavior* SpawnMeteor(const MeteorAbilityLevel& level);

 protected:
  std::string_view PoolName() const override { return POOL_NAME; }
  int PoolSize() const override { return POOL_SIZE; }
  Engine::Routine Attack() override;
  int32_t VolleyCount(const MeteorAbilityLevel& level) const override { return level.ProjectilesCount(); }
  float VolleySpacing(const MeteorAbilityLevel& level) const override { return level.TimeBetweenProjectiles(); }
  float VolleyCooldown(const MeteorAbilityLevel& level) const override { return level.AbilityCooldown(); }
};

}  // namespace Brannoch::Abilities
