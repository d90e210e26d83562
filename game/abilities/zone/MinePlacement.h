#pragma once
// Where the rune and trap abilities lay a mine: around the hero's centre at
// the spawn radius give or take a tenth, in a random direction.
#include "engine/core/Random.h"
#include "engine/math/Vector.h"

namespace Brannoch::Abilities {

inline Engine::Vec2 MinePointAround(Engine::Vec2 center, float spawnRadius) {
  return center + Engine::Random::OnUnitCircle() * (spawnRadius * Engine::Random::Range(0.9f, 1.1f));
}

}  // namespace Brannoch::Abilities
