#include "game/abilities/common/SpinBehavior.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace Brannoch::Abilities {

void SpinBehavior::Update() {
  Engine::Transform& transform = GetTransform();
  // Kept within one turn so the angle never loses precision over a long run.
  transform.SetLocalRotation(
      std::fmod(transform.LocalRotation() + degreesPerSecond * Engine::Time::DeltaTime(), 360.0f));
}

}  // namespace Brannoch::Abilities
