/*
 * Adds facing and a collider box to the bouncing camera-space flight. Launch sets every value of a
 * flight at once, and Update lets the base move and bounce the shard before turning it, so a
 * bounce shows in the same frame.
 */
#include "game/abilities/projectile/IceShardProjectileBehavior.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Brannoch::Abilities {

namespace {
constexpr float RADIANS_TO_DEGREES = 57.29577951308232f;
}

void IceShardProjectileBehavior::Update() {
  CameraSpaceProjectile::Update();
  FaceDirection();
}

void IceShardProjectileBehavior::FaceDirection() {
  // Without a direction there is no angle to take, so the last rotation stays.
  if (Direction.x == 0.0f && Direction.y == 0.0f) return;
  GetGameObject().GetTransform().SetRotation(std::atan2(-Direction.x, Direction.y) * RADIANS_TO_DEGREES);
}

Engine::Rect IceShardProjectileBehavior::GetBounds() const {
  if (const Engine::BoxCollider2D* collider = shardCollider.Get()) return collider->Bounds();
  const Engine::Vec3 p = GetGameObject().GetTransform().Position();
  return {p.x, p.y, 0.0f, 0.0f};
}

void IceShardProjectileBehavior::Launch(Engine::Vec2 position, Engine::Vec2 direction, float speed, float scale,
                                        float damageMultiplier, AbilityType source) {
  Init();
  Engine::Transform& transform = GetGameObject().GetTransform();
  transform.SetPosition({position.x, position.y, 0.0f});
  transform.SetLocalScale({scale, scale, scale});
  Direction = {direction.x, direction.y, 0.0f};
  // Stored without the hero's speed multiplier, which the base Update applies each frame; `scale`,
  // by contrast, is used exactly as passed.
  Speed = speed;
  DamageMultiplier = damageMultiplier;
  KickBack = false;
  SourceAbility = source;
  FaceDirection();
}

}  // namespace Brannoch::Abilities
