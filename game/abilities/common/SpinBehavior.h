#pragma once
// Turns its object at a steady rate in game time: the whirl of a thrown
// blade's picture, kept apart from the object that flies so the flight's
// own rotation (or none) stays as the ability set it.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace Brannoch::Abilities {

class SpinBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(SpinBehavior)

 public:
  float degreesPerSecond = 360.0f;  // negative turns clockwise

  void Fields(Engine::FieldVisitor& v) override { v("degreesPerSecond", degreesPerSecond); }
  void Update() override;
};

}  // namespace Brannoch::Abilities
