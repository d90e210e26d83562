#pragma once
// A physics body: moves its object by its velocity each fixed step (dynamic
// and kinematic bodies), takes forces and impulses (dynamic), and can be
// switched off, which takes its colliders out of every contact until it is
// switched on again (a knocked-back enemy is moved by hand meanwhile).
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"

namespace Engine {

class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

template <>
struct EnumNames<RigidbodyType2D> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}};
};

class Rigidbody2D final : public Behaviour {
  ENGINE_COMPONENT(Rigidbody2D)

 public:
  // Authored.
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  bool simulated = true;
  float mass = 1.0f;          // kilograms; values <= 0 count as 1
  float linearDrag = 0.0f;    // 1/s: velocity loses this fraction per second
  float angularDrag = 0.05f;  // 1/s
  Vec2 velocity;              // world units per second
  float angularVelocity = 0.0f;  // degrees per second

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  bool IsSimulated() const { return simulated; }
  // Off: every contact of its colliders ends (exit callbacks); on: overlaps begin again.
  void SetSimulated(bool on);
  // Force: applied over the next step (newtons); Impulse: changes the velocity at once.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void MovePosition(Vec2 position);

  // Called by the physics step.
  void Integrate(float dt);

 private:
  friend class PhysicsWorld2D;
  Vec2 force_;
  size_t registryIndex_ = SIZE_MAX;
  PhysicsWorld2D* physics_ = nullptr;  // the physics of its world, once enabled (it outlives the body)
};

}  // namespace Engine
