#pragma once
// Sits beside the dragon's Animator (on its animated child) and hands the
// clips' events to the dragon: "FireBreathStart" and "FireBreathEnd" bound
// the breath, "BurningGroundStart" and "BurningGroundEnd" the lava.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace Brannoch::Enemy {

class BlackDragonBehavior;

class BlackDragonEventsHandler : public Engine::Behaviour {
  ENGINE_COMPONENT(BlackDragonEventsHandler)

 public:
  // Authored; found in the parents when left empty.
  Engine::Ref<BlackDragonBehavior> dragon;

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  void FireBreathStart();
  void FireBreathEnd();
  void BurningGroundStart();
  void BurningGroundEnd();
};

}  // namespace Brannoch::Enemy
