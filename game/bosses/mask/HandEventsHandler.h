#pragma once
// On a ground hand's animated child: the rise and sink animations' events,
// passed to the hand.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace Engine {
class Animator;
}

namespace Brannoch::Enemy {

class EnemyMaskHandBehavior;

class HandEventsHandler : public Engine::Behaviour {
  ENGINE_COMPONENT(HandEventsHandler)

 public:
  static constexpr const char* HAND_APPEARED = "HandAppeared";
  static constexpr const char* HAND_HIDDEN = "HandHidden";

  Engine::Ref<EnemyMaskHandBehavior> hand;

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  void HandAppeared();
  void HandHidden();

 private:
  Engine::Animator* registeredOn_ = nullptr;
};

}  // namespace Brannoch::Enemy
