/*
 * Static shorthand that forwards each call to the physics of the current world. The world is
 * looked up anew every time and nothing is cached, so two calls in a row can reach different
 * worlds if the current one changes in between. The overloads that return one collider are built
 * on the span overloads with room for a single result.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsWorld2D.h"

// Every call acts on the current world's physics (PhysicsWorld2D): the world
// whose frame or callback is running, else the newest one alive.
namespace Engine {

// Fetch this reference afresh instead of storing it: it belongs to whichever world was current at
// the call.
Physics::PhysicsScene2D& Physics2D::Scene() { return PhysicsWorld2D::Current().Scene(); }
const Physics::SceneStats& Physics2D::Stats() { return PhysicsWorld2D::Current().Stats(); }

int Physics2D::NameToLayer(std::string_view name) { return PhysicsWorld2D::Current().NameToLayer(name); }
std::string_view Physics2D::LayerToName(int layer) { return PhysicsWorld2D::Current().LayerToName(layer); }
uint32_t Physics2D::GetMask(std::initializer_list<std::string_view> names) {
  return PhysicsWorld2D::Current().GetMask(names);
}
void Physics2D::SetLayerCollision(int a, int b, bool collide) {
  PhysicsWorld2D::Current().SetLayerCollision(a, b, collide);
}
bool Physics2D::GetLayerCollision(int a, int b) { return PhysicsWorld2D::Current().GetLayerCollision(a, b); }
void Physics2D::SetSeparation(int layer, bool separate) { PhysicsWorld2D::Current().SetSeparation(layer, separate); }
void Physics2D::ResetSettings() { PhysicsWorld2D::Current().ResetSettings(); }
void Physics2D::ApplySettings(const PhysicsSettings2D& settings, std::string_view file) {
  PhysicsWorld2D::Current().ApplySettings(settings, file);
}

int Physics2D::OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> results, uint32_t layerMask) {
  return PhysicsWorld2D::Current().OverlapCircle(center, radius, results, layerMask);
}
void Physics2D::OverlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& out, uint32_t layerMask) {
  PhysicsWorld2D::Current().OverlapCircleAll(center, radius, out, layerMask);
}
Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t layerMask) {
  // Stays null when the query writes nothing, which is how callers learn that there was no hit.
  // With several hits, the result is the one the query stored; nothing here picks the nearest.
  Collider2D* first = nullptr;
  OverlapCircle(center, radius, std::span<Collider2D*>(&first, 1), layerMask);
  return first;
}
int Physics2D::OverlapPoint(Vec2 point, std::span<Collider2D*> results, uint32_t layerMask) {
  return PhysicsWorld2D::Current().OverlapPoint(point, results, layerMask);
}
Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
  Collider2D* first = nullptr;
  // The one-element span limits the query to a single result, written straight into the local.
  OverlapPoint(point, std::span<Collider2D*>(&first, 1), layerMask);
  return first;
}
int Physics2D::OverlapArea(Vec2 cornerA, Vec2 cornerB, std::span<Collider2D*> results, uint32_t layerMask) {
  return PhysicsWorld2D::Current().OverlapArea(cornerA, cornerB, results, layerMask);
}

// Steps the current world only; other living worlds are not advanced by this call.
void Physics2D::Step(float dt) { PhysicsWorld2D::Current().Step(dt); }
void Physics2D::SyncTransforms() { PhysicsWorld2D::Current().SyncTransforms(); }
void Physics2D::ClearEvents() { PhysicsWorld2D::Current().ClearEvents(); }

}  // namespace Engine
