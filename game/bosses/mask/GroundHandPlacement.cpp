/*
 * Tries random directions around the target until TryPoint accepts a start, then takes a hand from
 * the pool and sends it to the opposite side. The pool is asked only after a point is accepted, so
 * refused tries cost it nothing.
 */
#include "game/bosses/mask/GroundHandPlacement.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "game/bosses/mask/EnemyMaskHandBehavior.h"
#include "game/field/StageFieldManager.h"

namespace Brannoch::Enemy {

namespace {
constexpr float TWO_PI = 6.28318531f;
}  // namespace

bool GroundHandPlacement::TryPoint(const Engine::World& world, Engine::Vec2 target, Engine::Vec2 direction,
                                   Engine::Vec2& point) {
  point = target + direction * REACH;
  const StageFieldManager* field = world.Services().Get<StageFieldManager>();
  // With no field manager registered, every point passes and the first try succeeds.
  return field == nullptr || field->ValidatePosition(point, {EXTENT, EXTENT}, true);
}

EnemyMaskHandBehavior* GroundHandPlacement::Place(Engine::World& world, Pool::Pool<EnemyMaskHandBehavior>& pool,
                                                  Engine::Vec2 target, float damage, float speed) {
  for (int32_t i = 0; i < TRIES; ++i) {
    const float angle = Engine::Random::Value() * TWO_PI;
    const Engine::Vec2 direction{std::cos(angle), std::sin(angle)};
    Engine::Vec2 point;
    if (!TryPoint(world, target, direction, point)) continue;
    EnemyMaskHandBehavior* hand = pool.GetEntity();
    if (hand == nullptr) return nullptr;
    hand->GetTransform().SetPosition({point.x, point.y, 0.0f});
    hand->SetDamage(damage);
    // The start mirrored through the target: for target (5, 5) and direction (1, 0) the hand
    // starts at (7, 5) and Init gets (3, 5).
    const Engine::Vec2 beyond = target - direction * REACH;
    hand->Init({beyond.x, beyond.y, 0.0f}, speed);
    return hand;
  }
  return nullptr;
}

}  // namespace Brannoch::Enemy
