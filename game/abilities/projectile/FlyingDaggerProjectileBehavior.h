#pragma once
// A thrown dagger: one impulse on its physics body at launch, then the
// body's own authored drag carries it; it knocks back what it hits and goes
// back to its pool after its lifetime.
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/player/ProjectileBehavior.h"
#include "game/services/easing/IEasingCoroutine.h"

namespace Brannoch::Abilities {

class FlyingDaggerProjectileBehavior final : public ProjectileBehavior {
  ENGINE_COMPONENT(FlyingDaggerProjectileBehavior)

 public:
  static constexpr float RADIANS_TO_DEGREES = 57.29577951308232f;

  Engine::Ref<Engine::Rigidbody2D> body;   // authored
  Engine::Ref<Engine::Transform> visuals;  // authored, optional: its up axis faces the throw

  float ProjectileLifetime = 1.0f;  // game seconds
  float Size = 1.0f;

  void Fields(Engine::FieldVisitor& v) override;
  void OnDisable() override;

  // Throws it from where it stands with `impulse` (world units per second for a body of mass 1).
  void Launch(Engine::Vec2 impulse);
  void Stop();

 private:
  Easing::IEasingCoroutine lifetime_;
};

}  // namespace Brannoch::Abilities
