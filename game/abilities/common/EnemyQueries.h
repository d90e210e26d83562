#pragma once
// The questions attacking abilities ask about the horde, answered from the
// spawner's list of the living with squared distances and no allocation: a
// nearest enemy, the enemies inside a circle, and area damage. The list
// changes under a hit (a death takes the enemy out of it), so area damage
// collects first into the caller's scratch list and hurts afterwards.
#include <limits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/abilities/AbilityType.h"

namespace Brannoch::Enemy {
class EnemyBehavior;
}

namespace Brannoch::Abilities {

enum class DistanceFrom {
  Position,  // the enemy object's position (its feet)
  Center,    // the centre of its collider, where a shot aims
};

// The living enemy nearest `point` and strictly closer than `maxDistance`,
// or null. Of equals the first in the spawner's list wins.
Enemy::EnemyBehavior* NearestEnemy(Engine::Vec2 point, DistanceFrom from,
                                   float maxDistance = std::numeric_limits<float>::infinity());

// Every living enemy whose position lies within `radius` of `point` (edge
// included) into `out`, which is cleared first and keeps its capacity.
void EnemiesInRadius(Engine::Vec2 point, float radius, std::vector<Engine::Ref<Enemy::EnemyBehavior>>& out);

// `damage` to every enemy within `radius` of `point`, counted for `source`.
// Returns how many were hit. `scratch` is the caller's reusable list.
int DealAreaDamage(Engine::Vec2 point, float radius, float damage, AbilityType source,
                   std::vector<Engine::Ref<Enemy::EnemyBehavior>>& scratch);

// A unit vector from `from` to `to`, or zero when they are closer than 0.00001.
Engine::Vec2 DirectionTo(Engine::Vec2 from, Engine::Vec2 to);

// Straight up turned counter-clockwise by `degrees`.
Engine::Vec2 UpTurnedBy(float degrees);

}  // namespace Brannoch::Abilities
