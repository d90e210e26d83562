#pragma once
// The base of the two collider shapes. A collider is a proxy in the physics
// scene while it is enabled on an active object; its object's layer decides
// what it meets. Moving the transform moves the collider at the next fixed
// step (a teleport is not swept). Trigger contacts reach every behaviour of
// the collider's object as OnTriggerEnter2D / OnTriggerExit2D.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsScene2D.h"

namespace Engine {

class PhysicsWorld2D;
class Rigidbody2D;

class Collider2D : public Behaviour {
 public:
  static constexpr std::string_view TYPE_NAME = "Collider2D";

  // Authored. Pairs of two solid (non-trigger) colliders are not reported.
  bool isTrigger = true;
  Vec2 offset;  // local units, from the object's pivot

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void SetTrigger(bool trigger);
  Physics::ShapeKind Kind() const { return kind_; }
  // The shape where the transform is now (not where the last step saw it).
  Physics::WorldShape ComputeWorldShape() const;
  Rect Bounds() const;          // world axis-aligned box, from the transform now
  Vec2 WorldCenter() const;     // centre of the shape in world space
  Rigidbody2D* AttachedRigidbody() const;
  Physics::ProxyId Proxy() const { return proxy_; }
  bool IsTouching(const Collider2D& other) const;

 protected:
  explicit Collider2D(Physics::ShapeKind kind) : kind_(kind) {}

 private:
  friend class PhysicsWorld2D;
  Physics::ShapeKind kind_;
  Physics::ProxyId proxy_ = Physics::NO_PROXY;
  PhysicsWorld2D* physics_ = nullptr;  // the physics of its world, once registered (it outlives the collider)
  size_t registryIndex_ = SIZE_MAX;
  Ref<Rigidbody2D> body_;
};

}  // namespace Engine
