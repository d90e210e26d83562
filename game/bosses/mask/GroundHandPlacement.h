#pragma once
// Where a ground hand rises: two units from the hero in a random direction,
// on a point the field and the arena accept, gliding through the hero to two
// units beyond. Shared by the mask's hands and the goblin warlord's axes.
#include <cstdint>

#include "engine/math/Vector.h"
#include "game/services/pool/Pool.h"

namespace Engine {
class World;
}

namespace Brannoch::Enemy {

class EnemyMaskHandBehavior;

struct GroundHandPlacement {
  static constexpr int32_t TRIES = 20;
  static constexpr float REACH = 2.0f;   // world units from the hero, on either side
  static constexpr float EXTENT = 0.2f;  // the hand's half size against the walls
  // A hand from `pool` risen near `target` with this damage and glide speed,
  // or null (nothing taken) when no try finds a point the field accepts.
  static EnemyMaskHandBehavior* Place(Engine::World& world, Pool::Pool<EnemyMaskHandBehavior>& pool,
                                      Engine::Vec2 target, float damage, float speed);
  // The rising point of one try along the unit `direction`, or false when the field refuses it.
  static bool TryPoint(const Engine::World& world, Engine::Vec2 target, Engine::Vec2 direction, Engine::Vec2& point);
};

}  // namespace Brannoch::Enemy
