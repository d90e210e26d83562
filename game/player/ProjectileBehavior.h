#pragma once
// The base of every projectile the hero's abilities launch. It carries what
// a hit does to an enemy; the enemy's own contact handler deals the damage
// (the player's Damage x DamageMultiplier), pushes it back from the hero's
// centre when KickBack is set, and takes the Effects.
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "game/abilities/AbilityType.h"
#include "game/player/Effect.h"

namespace Brannoch {

class ProjectileBehavior : public Engine::Behaviour {
  ENGINE_COMPONENT(ProjectileBehavior)

 public:
  void Fields(Engine::FieldVisitor&) override {}

  // A fresh launch: no effects left from the previous one.
  virtual void Init() { Effects.clear(); }

  std::vector<Effect> Effects;  // cleared, not freed: a pooled projectile keeps its capacity
  float DamageMultiplier = 1.0f;
  bool KickBack = false;
  // The ability that launched it: its hits are counted for it in the run's
  // damage statistics. Unset for a projectile no ability owns.
  std::optional<AbilityType> Source;
};

}  // namespace Brannoch
