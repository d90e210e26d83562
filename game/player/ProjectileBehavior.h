#pragma once
// The base of every projectile the hero's abilities launch. It carries what
// a hit does to an enemy; the enemy's own contact handler deals the damage
// (the player's Damage x DamageMultiplier), pushes it back from the hero's
// centre when KickBack is set, and takes the Effects. An ability that
// launches it names itself in SourceAbility, so the run counts the hit as
// that ability's damage.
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
  std::optional<AbilityType> SourceAbility;  // none: the hit is counted for no ability
};

}  // namespace Brannoch
