#pragma once
// A box collider, turned with its object: slashes, shards, rectangular zones.
#include "engine/physics/Collider2D.h"

namespace Engine {

class BoxCollider2D final : public Collider2D {
  ENGINE_COMPONENT(BoxCollider2D)

 public:
  BoxCollider2D() : Collider2D(Physics::ShapeKind::Box) {}

  Vec2 size{1.0f, 1.0f};  // local units, full width and height

  void Fields(FieldVisitor& v) override;
  // Negative or NaN sides become 0.
  void SetSize(Vec2 s);
  Vec2 Size() const { return size; }
};

}  // namespace Engine
