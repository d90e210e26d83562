#pragma once
// On the mask's animated child: the charging animation's event that fires the ring.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace Engine {
class Animator;
}

namespace Brannoch::Enemy {

class EnemyMaskBehavior;

class EnemyMaskEventsHandler : public Engine::Behaviour {
  ENGINE_COMPONENT(EnemyMaskEventsHandler)

 public:
  static constexpr const char* WAVE_ATTACK = "WaveAttack";

  Engine::Ref<EnemyMaskBehavior> mask;

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  void WaveAttack();

 private:
  Engine::Animator* registeredOn_ = nullptr;
};

}  // namespace Brannoch::Enemy
