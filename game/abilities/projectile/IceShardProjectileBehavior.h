#pragma once
// An ice shard (and a silver stake): a camera-space projectile whose box is
// its collider's and whose point faces its flight.
#include "engine/core/Fields.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/abilities/projectile/CameraSpaceProjectile.h"

namespace Brannoch::Abilities {

class IceShardProjectileBehavior final : public CameraSpaceProjectile {
  ENGINE_COMPONENT(IceShardProjectileBehavior)

 public:
  Engine::Ref<Engine::BoxCollider2D> shardCollider;  // authored

  void Fields(Engine::FieldVisitor& v) override { v("shardCollider", shardCollider); }
  void Update() override;
  // The collider's world box (its axis-aligned bounds as the shard is turned
  // now); the shard's position alone without a collider.
  Engine::Rect GetBounds() const override;

  // Starts a flight from `position` along `direction` (unit) at `speed`.
  void Launch(Engine::Vec2 position, Engine::Vec2 direction, float speed, float scale, float damageMultiplier,
              AbilityType source);
  void FaceDirection();
};

}  // namespace Brannoch::Abilities
