#pragma once
// The seam between a dying enemy and the drops feature: the spawner rolls an
// enemy's table and asks whoever serves this interface in its world's
// services for what fell; with nobody registered it talks to the run's
// DropManager itself, and with neither nothing drops. Tests and tools
// register their own to see what fell.
#include "engine/math/Vector.h"
#include "game/enemies/EnemyDropData.h"

namespace Brannoch::Enemy {

class IEnemyDrops {
 public:
  virtual ~IEnemyDrops() = default;
  // True when the kind's cooldown allows a rolled drop now.
  virtual bool CheckDropCooldown(DropType dropType) = 0;
  // Places one drop of the kind at `position` (world units, depth 0).
  virtual void Drop(DropType dropType, Engine::Vec3 position) = 0;
};

}  // namespace Brannoch::Enemy
