#pragma once
// A summon inside the boss arena, shared by the enemies that call for help:
// red circles mark where the help will stand, and after the warning an enemy
// arrives at each. Without an arena up nothing is summoned. An owner that
// dies cancels its pending summon: the circles go and nobody comes.
#include <vector>

#include "engine/core/Object.h"
#include "game/bosses/WarningCircleBehavior.h"
#include "game/enemies/EnemyType.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/easing/IEasingCoroutine.h"

namespace Brannoch::Enemy {

class EnemySummons {
 public:
  // Marks `count` points of the arena and, `warningDuration` of game time
  // later, spawns a `type` at each. False when no arena is up (or no circle
  // pool): nothing happens. `owner` owns the wait.
  bool Begin(const Engine::Behaviour& owner, EnemyType type, int32_t count, float warningDuration);
  void Cancel();
  bool IsPending() const { return wait_.IsActive(); }
  size_t PendingCircles() const { return circles_.size(); }

 private:
  void Arrive(const Engine::Behaviour& owner, EnemyType type);

  std::vector<Engine::Ref<WarningCircleBehavior>> circles_;
  Easing::IEasingCoroutine wait_;
};

}  // namespace Brannoch::Enemy
