#pragma once
// How a weapon finds what to hit: one circle overlap on the enemy layers
// around the hero's centre per question. The closest enemy is the living one
// whose object lies nearest that centre; of equals, the first the physics
// query returns wins. The collider buffer is kept, so asking every frame
// allocates nothing once it has grown to the crowd in range.
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

namespace Engine {
class Collider2D;
}

namespace Brannoch::Enemy {
class EnemyBehavior;
}

namespace Brannoch::Weapons {

class WeaponTargeting {
 public:
  static constexpr uint32_t DEFAULT_ENEMY_LAYER_MASK = 1u << 7;  // the "Enemy" layer

  // The living enemy nearest `center` within `range` on `layerMask`, or null.
  Enemy::EnemyBehavior* ClosestEnemy(Engine::Vec2 center, float range, uint32_t layerMask);
  // Whether any living enemy lies within `range` of `center` on `layerMask`.
  bool AnyEnemyInRange(Engine::Vec2 center, float range, uint32_t layerMask);

 private:
  // A non-finite or negative range finds nothing rather than everything.
  static bool Usable(float range);
  std::vector<Engine::Collider2D*> hits_;
};

}  // namespace Brannoch::Weapons
