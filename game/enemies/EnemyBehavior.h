#pragma once
// An enemy of the horde, as the rest of the game meets it: what it deals on
// contact, when it last hurt the hero, and the news of its death.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace Brannoch::Enemy {

class EnemyBehavior : public Engine::Behaviour {
  ENGINE_COMPONENT(EnemyBehavior)

 public:
  void Fields(Engine::FieldVisitor&) override {}

  // Contact damage of one hit on the hero, with the stage's and wave's multipliers.
  virtual float GetDamage() const { return damage_; }
  virtual void TakeDamage(float damage) { (void)damage; }

  float LastTimeDamagedPlayer = 0.0f;  // game time

  Engine::Event<EnemyBehavior*> onEnemyDied;

 protected:
  float damage_ = 0.0f;
};

}  // namespace Brannoch::Enemy
