#pragma once
// The physics of one world: its proxy scene, its layer names and collision
// matrix, the colliders and bodies it steps, and the contact events waiting
// for dispatch. Each world has its own (a service the world's table owns,
// made on first use), so two worlds in one program never see each other's
// colliders, and a world starts from a fresh scene: the separation window,
// the proxy ids and the grids do not carry over from the world before, which
// keeps a seeded run the same however many ran before it in the process.
//
// The layers are per world too: they come from the world's content
// (data/physics.json, loaded by its PhysicsSystem) and tests and tools edit
// them for the world they build.
//
// Game code reads Physics2D's static calls, which act on the current world's
// physics; components use the physics of their own world.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/PhysicsScene2D.h"

namespace Engine {

class Collider2D;
class Component;
class Rigidbody2D;
class World;
struct PhysicsSettings2D;

class PhysicsWorld2D {
 public:
  PhysicsWorld2D();
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  // The physics of `world`, made on first use.
  static PhysicsWorld2D& For(World& world);
  // The physics of the component's world; null for a component in no world.
  static PhysicsWorld2D* Of(const Component& component);
  // The current world's physics. With no world at all: an empty stand-in,
  // its settings reset at every call, after a warning.
  static PhysicsWorld2D& Current();

  // ---- layers ----
  int NameToLayer(std::string_view name) const;
  std::string_view LayerToName(int layer) const;
  uint32_t GetMask(std::initializer_list<std::string_view> names) const;
  void SetLayerCollision(int a, int b, bool collide) { scene_.SetLayerCollision(a, b, collide); }
  bool GetLayerCollision(int a, int b) const { return scene_.GetLayerCollision(a, b); }
  void SetSeparation(int layer, bool separate) { scene_.SetSeparation(layer, separate); }
  void ResetSettings();
  void ApplySettings(const PhysicsSettings2D& settings, std::string_view file);

  // ---- queries (see Physics2D) ----
  int OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> results, uint32_t layerMask);
  void OverlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& out, uint32_t layerMask);
  int OverlapPoint(Vec2 point, std::span<Collider2D*> results, uint32_t layerMask);
  int OverlapArea(Vec2 cornerA, Vec2 cornerB, std::span<Collider2D*> results, uint32_t layerMask);

  // ---- stepping ----
  void Step(float dt);
  void SyncTransforms();
  const Physics::SceneStats& Stats() const { return scene_.Stats(); }
  Physics::PhysicsScene2D& Scene() { return scene_; }

  // ---- used by the components ----
  void Register(Collider2D& collider);
  void Unregister(Collider2D& collider);
  void FlushEventsOf(Collider2D& collider);
  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void RefreshBody(Rigidbody2D& body);
  void ClearEvents() { scene_.Events().clear(); }

 private:
  template <class Query>
  int CollectColliders(std::span<Collider2D*> results, Query&& query);
  void Dispatch();
  void Deliver(const Physics::ContactEvent& event);
  void SyncShapes();

  Physics::PhysicsScene2D scene_;
  std::string layerNames_[Physics::LAYER_COUNT];
  std::vector<Collider2D*> colliders_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Physics::ProxyId> queryScratch_;
  std::vector<ObjectId> receivers_;  // behaviours of one delivery, a stack for re-entrant calls
  std::vector<Physics::ContactEvent> flushScratch_;
  std::vector<Collider2D*> bodyScratch_;
  bool dispatching_ = false;
};

}  // namespace Engine
