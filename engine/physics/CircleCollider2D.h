#pragma once
// A circle collider: enemies, projectiles, pick-up and aura triggers.
#include "engine/physics/Collider2D.h"

namespace Engine {

class CircleCollider2D final : public Collider2D {
  ENGINE_COMPONENT(CircleCollider2D)

 public:
  CircleCollider2D() : Collider2D(Physics::ShapeKind::Circle) {}

  float radius = 0.5f;  // local units; the world radius takes the larger axis of the object's scale

  void Fields(FieldVisitor& v) override;
  // Negative or NaN radii become 0 (a point that touches nothing).
  void SetRadius(float r);
  float Radius() const { return radius; }
};

}  // namespace Engine
