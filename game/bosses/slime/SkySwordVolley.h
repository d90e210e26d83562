#pragma once
// One wave of sky swords, shared by the bosses that throw them: a sword from
// each spawn point in turn, a short pause apart, every one hurting by the
// stage's enemy damage times the boss's sword damage. The volley owns the
// swords' pool and remembers the swords in flight until they end, so the
// boss's death can take every one of them back, circles and all.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"
#include "game/bosses/slime/EnemyMegaSlimeProjectileBehavior.h"
#include "game/services/pool/PoolComponent.h"

namespace Brannoch::Enemy {

class SkySwordVolley {
 public:
  static constexpr int POOL_SIZE = 6;
  static constexpr float BETWEEN_SWORDS = 0.2f;  // seconds of game time

  SkySwordVolley() = default;
  SkySwordVolley(const SkySwordVolley&) = delete;
  SkySwordVolley& operator=(const SkySwordVolley&) = delete;
  ~SkySwordVolley();

  // Makes the pool of `swordTemplate` (nothing without one: the waves throw nothing).
  void Init(Engine::GameObject* swordTemplate);
  // A wave from `owner` (which owns the routine), one sword per point in order.
  void Launch(Engine::Behaviour& owner, const std::vector<Engine::Ref<Engine::Transform>>& points, float swordDamage);
  // Every sword in flight taken back without its news; the pool stays.
  void ClearAll();
  // Every sword made destroyed (the boss itself is going).
  void Destroy();

  size_t InFlight() const { return swords_.size(); }
  const std::vector<Engine::Ref<EnemyMegaSlimeProjectileBehavior>>& Swords() const { return swords_; }

 private:
  Engine::Routine Wave(std::vector<Engine::Vec2> points, float damage);
  void Throw(Engine::Vec2 at, float damage);
  void Forget(SimpleEnemyProjectileBehavior* sword);

  std::unique_ptr<Pool::PoolComponent<EnemyMegaSlimeProjectileBehavior>> pool_;
  std::vector<Engine::Ref<EnemyMegaSlimeProjectileBehavior>> swords_;
  std::vector<Engine::EventHandle> handles_;  // beside swords_, one each
};

}  // namespace Brannoch::Enemy
