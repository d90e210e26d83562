/*
 * Ties a collider to the physics of its world and works out its world shape. Enabling registers
 * it, disabling unregisters it, and destruction also flushes its events. Shape and bounds are
 * computed from the transform on each call, while IsTouching asks the scene by proxy id, so the
 * two can disagree after a move until the physics catches up.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

void Collider2D::Fields(FieldVisitor& v) {
  v("isTrigger", isTrigger);
  v("offset", offset);
}

void Collider2D::OnEnable() {
  if (PhysicsWorld2D* physics = PhysicsWorld2D::Of(*this)) physics->Register(*this);
}
void Collider2D::OnDisable() {
  if (physics_ != nullptr) physics_->Unregister(*this);
}
void Collider2D::OnDestroy() {
  if (physics_ == nullptr) return;
  // physics_ is used again on the next line, so Unregister must leave it set.
  physics_->Unregister(*this);
  physics_->FlushEventsOf(*this);
}

void Collider2D::SetTrigger(bool trigger) {
  isTrigger = trigger;
  if (proxy_ != Physics::NO_PROXY && physics_ != nullptr) physics_->Scene().SetTrigger(proxy_, trigger);
}

Physics::WorldShape Collider2D::ComputeWorldShape() const {
  const Transform& t = GetTransform();
  const Vec2 center = t.TransformPoint(offset);
  const Vec3 scale = t.LossyScale();
  const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
  Physics::WorldShape s;
  s.kind = kind_;
  s.x = center.x;
  s.y = center.y;
  if (kind_ == Physics::ShapeKind::Circle) {
    // kind_ alone justifies this cast: only a CircleCollider2D may be built with the Circle kind.
    const float r = static_cast<const CircleCollider2D*>(this)->radius;
    // The field is public and can bypass SetRadius, hence the clamp; with 0 as first argument,
    // std::max also turns NaN into 0. Radius 0.5 at scale (2, -3) gives 1.5.
    s.r = std::max(0.0f, r) * std::max(sx, sy);
  } else {
    const Vec2 size = static_cast<const BoxCollider2D*>(this)->size;
    s.hx = std::max(0.0f, size.x) * 0.5f * sx;
    s.hy = std::max(0.0f, size.y) * 0.5f * sy;
    const Vec2 axis = t.TransformDirection({1.0f, 0.0f});
    s.c = axis.x;
    s.s = axis.y;
  }
  return s;
}

Rect Collider2D::Bounds() const {
  const Physics::WorldShape s = ComputeWorldShape();
  float ex = s.r, ey = s.r;
  if (s.kind == Physics::ShapeKind::Box) {
    // Projects the turned half sides onto the world axes: half sides 2 and 1 turned by 90 degrees
    // (c = 0, s = 1) give ex = 1, ey = 2.
    ex = s.hx * std::fabs(s.c) + s.hy * std::fabs(s.s);
    ey = s.hx * std::fabs(s.s) + s.hy * std::fabs(s.c);
  }
  return {s.x - ex, s.y - ey, 2.0f * ex, 2.0f * ey};
}

Vec2 Collider2D::WorldCenter() const { return GetTransform().TransformPoint(offset); }

Rigidbody2D* Collider2D::AttachedRigidbody() const { return body_.Get(); }

bool Collider2D::IsTouching(const Collider2D& other) const {
  if (proxy_ == Physics::NO_PROXY || other.proxy_ == Physics::NO_PROXY) return false;
  // Colliders of two worlds never touch, whatever their proxy ids say.
  if (physics_ == nullptr || other.physics_ != physics_) return false;
  return physics_->Scene().IsTouching(proxy_, other.proxy_);
}

}  // namespace Engine
