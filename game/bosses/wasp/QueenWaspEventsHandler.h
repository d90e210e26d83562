#pragma once
// On the queen wasp's animated body: her shooting clip calls "Shoot" at the
// frame the honey leaves her sting, and a mine is thrown then.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace Brannoch::Enemy {

class QueenWaspBehavior;

class QueenWaspEventsHandler : public Engine::Behaviour {
  ENGINE_COMPONENT(QueenWaspEventsHandler)

 public:
  Engine::Ref<QueenWaspBehavior> queenWasp;

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  void Shoot();
};

}  // namespace Brannoch::Enemy
