#pragma once
// A boomerang: flies out along its direction and comes back to where it was
// thrown from, its place at each moment given by the authored `trajectiory`
// curve (the share of the way out over the flight's progress 0..1, rising
// to 1 and falling back to 0). It passes through what it hits.
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"
#include "game/player/ProjectileBehavior.h"
#include "game/services/easing/EasingCurve.h"
#include "game/services/easing/IEasingCoroutine.h"

namespace Brannoch::Abilities {

class BoomerangProjectileBehavior final : public ProjectileBehavior {
  ENGINE_COMPONENT(BoomerangProjectileBehavior)

 public:
  Easing::EasingCurve trajectiory;  // authored; empty: straight out, never back

  float ProjectileTravelDistance = 1.0f;  // world units before the hero's multipliers
  float ProjectileLifetime = 1.0f;        // game seconds before the speed multiplier
  float Size = 1.0f;

  void Fields(Engine::FieldVisitor& v) override;
  void OnDisable() override;

  void Launch(Engine::Vec2 start, Engine::Vec2 direction);
  void Stop();

 private:
  Easing::IEasingCoroutine flight_;
  Engine::Vec2 start_{};
  Engine::Vec2 reach_{};  // direction x the whole distance
};

}  // namespace Brannoch::Abilities
