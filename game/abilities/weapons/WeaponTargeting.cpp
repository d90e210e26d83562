/*
 * Answers range questions with a physics circle query and a filter for living enemies. Both
 * queries turn away an unusable range first and then refill the shared hits_ buffer, so what it
 * holds counts only until the next query.
 */
#include "game/abilities/weapons/WeaponTargeting.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/enemies/EnemyBehavior.h"

namespace Brannoch::Weapons {

namespace {
// A dissolving enemy's collider goes off at its death, but one that died in
// this very frame is still in the last step's picture.
Enemy::EnemyBehavior* LivingEnemyOf(Engine::Collider2D* collider) {
  if (collider == nullptr) return nullptr;
  // The collider may sit on a child object, so the enemy is looked up through the parents.
  auto* enemy = collider->GetGameObject().GetComponentInParent<Enemy::EnemyBehavior>();
  return enemy != nullptr && enemy->IsAlive() ? enemy : nullptr;
}
}  // namespace

bool WeaponTargeting::Usable(float range) {
  return std::isfinite(range) && range >= 0.0f;
}

Enemy::EnemyBehavior* WeaponTargeting::ClosestEnemy(Engine::Vec2 center, float range, uint32_t layerMask) {
  if (!Usable(range)) return nullptr;
  Engine::Physics2D::OverlapCircleAll(center, range, hits_, layerMask);
  Enemy::EnemyBehavior* closest = nullptr;
  float closestSqr = 0.0f;
  for (Engine::Collider2D* collider : hits_) {
    Enemy::EnemyBehavior* enemy = LivingEnemyOf(collider);
    if (enemy == nullptr) continue;
    const Engine::Vec3 p = enemy->GetGameObject().GetTransform().Position();
    // The circle tests colliders, while this measures to the enemy object's position, so the
    // winner's position may lie somewhat beyond range. Squared lengths give the same order without
    // a square root: offsets of 3 and 4 give 25.
    const float sqr = (Engine::Vec2{p.x, p.y} - center).SqrMagnitude();
    if (closest == nullptr || sqr < closestSqr) {
      closest = enemy;
      closestSqr = sqr;
    }
  }
  return closest;
}

bool WeaponTargeting::AnyEnemyInRange(Engine::Vec2 center, float range, uint32_t layerMask) {
  if (!Usable(range)) return false;
  Engine::Physics2D::OverlapCircleAll(center, range, hits_, layerMask);
  for (Engine::Collider2D* collider : hits_) {
    if (LivingEnemyOf(collider) != nullptr) return true;
  }
  return false;
}

}  // namespace Brannoch::Weapons
