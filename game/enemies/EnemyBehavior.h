#pragma once
// An enemy of the horde, as the rest of the game meets it: what it deals on
// contact, when it last hurt the hero, the hits, pushes and effects the
// hero's abilities give it, and the news of its death. The enemies feature
// fills in the behaviour; until then this is the contract the player and the
// projectiles are written against, with bodies that keep a plain HP count.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"

namespace Brannoch {
class Effect;
}

namespace Brannoch::Enemy {

class EnemyBehavior : public Engine::Behaviour {
  ENGINE_COMPONENT(EnemyBehavior)

 public:
  void Fields(Engine::FieldVisitor&) override {}

  // Contact damage of one hit on the hero, with the stage's and wave's multipliers.
  virtual float GetDamage() const { return damage_; }
  void SetDamage(float damage) { damage_ = damage; }
  virtual void TakeDamage(float damage) {
    hp_ -= damage;
    onHealthChanged.Raise(hp_);
    if (hp_ <= 0.0f) Kill();
  }
  // Pushed away from `fromPosition` (world units), when the enemy allows it.
  virtual void KickBack(Engine::Vec3 fromPosition) { (void)fromPosition; }
  virtual void AddEffect(const Effect& effect) { (void)effect; }
  virtual void RemoveEffect(const Effect& effect) { (void)effect; }
  // Dies now: the death news, then the enemy goes back to its pool.
  virtual void Kill() {
    onEnemyDied.Raise(this);
    GetGameObject().SetActive(false);
  }

  float LastTimeDamagedPlayer = 0.0f;  // game time

  Engine::Event<EnemyBehavior*> onEnemyDied;
  Engine::Event<float> onHealthChanged;  // the HP left

 protected:
  float damage_ = 0.0f;
  float hp_ = 1.0f;
};

}  // namespace Brannoch::Enemy
