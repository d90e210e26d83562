/*
 * Moves an object by its velocity each step and tells its world's physics when the body comes and
 * goes. Enabling lists the body for integration and takes up the colliders below it; disabling
 * unlists it and refreshes them. Forces gather until the next Integrate spends them, while
 * impulses change the velocity at once.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace Engine {

void Rigidbody2D::Fields(FieldVisitor& v) {
  v("bodyType", bodyType);
  v("simulated", simulated);
  v("mass", mass);
  v("linearDrag", linearDrag);
  v("angularDrag", angularDrag);
  v("velocity", velocity);
  v("angularVelocity", angularVelocity);
}

void Rigidbody2D::OnEnable() {
  PhysicsWorld2D* physics = PhysicsWorld2D::Of(*this);
  if (physics == nullptr) return;
  physics->AddBody(*this);
  physics->RefreshBody(*this);
}
void Rigidbody2D::OnDisable() {
  if (physics_ == nullptr) return;
  physics_->RemoveBody(*this);
  physics_->RefreshBody(*this);
}
// After OnDisable the body is already unlisted, and this does nothing.
void Rigidbody2D::OnDestroy() {
  if (physics_ != nullptr) physics_->RemoveBody(*this);
}

void Rigidbody2D::SetSimulated(bool on) {
  if (simulated == on) return;
  simulated = on;
  // A body never enabled still switches its colliders (they may be enabled without it).
  PhysicsWorld2D* physics = physics_ != nullptr ? physics_ : PhysicsWorld2D::Of(*this);
  if (physics != nullptr) physics->RefreshBody(*this);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!std::isfinite(force.x) || !std::isfinite(force.y) || bodyType != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Impulse) {
    velocity += force * (1.0f / (mass > 0.0f ? mass : 1.0f));
  } else {
    force_ += force;
  }
}

void Rigidbody2D::MovePosition(Vec2 position) {
  Transform& t = GetTransform();
  t.SetPosition({position.x, position.y, t.Position().z});
}

void Rigidbody2D::Integrate(float dt) {
  if (!simulated || bodyType == RigidbodyType2D::Static) return;
  if (bodyType == RigidbodyType2D::Dynamic) {
    // A force of 10 on mass 2 over 0.02 s adds 0.1; clearing it afterwards limits it to one step.
    velocity += force_ * (dt / (mass > 0.0f ? mass : 1.0f));
    force_ = {};
    // Dividing keeps the factor above zero, so strong drag cannot reverse the motion: drag 100 at
    // 0.02 s gives 1/3, where 1 - drag * dt would give -1.
    if (linearDrag > 0.0f) velocity *= 1.0f / (1.0f + linearDrag * dt);
    if (angularDrag > 0.0f) angularVelocity *= 1.0f / (1.0f + angularDrag * dt);
  }
  Transform& t = GetTransform();
  if (velocity.x != 0.0f || velocity.y != 0.0f) {
    const Vec3 p = t.Position();
    t.SetPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
  }
  if (angularVelocity != 0.0f) t.SetRotation(t.Rotation() + angularVelocity * dt);
}

}  // namespace Engine
