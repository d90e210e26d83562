#pragma once
// The two run services an enemy's death and hits reach that live in other
// features: the damage numbers and the drops. Each registers under these
// interfaces in its world's services (a one-line adapter where its class is
// final); absent, numbers are not shown and nothing drops.
#include <string_view>

#include "engine/math/Vector.h"
#include "game/enemies/EnemyDropData.h"

namespace Brannoch::Enemy {

class IDamageNumbers {
 public:
  virtual ~IDamageNumbers() = default;
  // Shows `text` over `worldPos` (world units).
  virtual void SpawnText(Engine::Vec2 worldPos, std::string_view text) = 0;
};

class IEnemyDrops {
 public:
  virtual ~IEnemyDrops() = default;
  // True when the kind's cooldown allows a rolled drop now.
  virtual bool CheckDropCooldown(DropType dropType) = 0;
  virtual void Drop(DropType dropType, Engine::Vec3 position) = 0;
};

}  // namespace Brannoch::Enemy
