#pragma once
// An enemy's projectile as the hero meets it: the damage of its hit. The
// enemy projectiles feature fills in the flight; the hero only reads Damage.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace Brannoch::Enemy {

class SimpleEnemyProjectileBehavior : public Engine::Behaviour {
  ENGINE_COMPONENT(SimpleEnemyProjectileBehavior)

 public:
  void Fields(Engine::FieldVisitor&) override {}

  float Damage() const { return damage_; }
  void SetDamage(float damage) { damage_ = damage; }

 protected:
  float damage_ = 0.0f;
};

}  // namespace Brannoch::Enemy
