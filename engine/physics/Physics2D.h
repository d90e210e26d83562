#pragma once
// The game's door to 2D physics: layers and their collision matrix, the
// overlap queries, and the fixed step that moves bodies, separates crowds,
// finds trigger contacts and calls OnTriggerEnter2D / OnTriggerExit2D.
//
// Contacts found in a step are dispatched right after it, ends before
// begins, each in a stable pair order. A collider that is disabled, whose
// object is deactivated or whose body is switched off ends its contacts: the
// exits are queued and dispatched at the next step's dispatch (or at once when
// the collider is being destroyed, while it still exists). No callback goes to
// a behaviour that is inactive or being destroyed, and no callback gets a
// collider that no longer exists. Callbacks may disable or destroy anything.
//
// Queries see colliders where the last fixed step put them, plus colliders
// enabled since then at their enable-time place. SyncTransforms() refreshes
// them all when a caller needs what it moved a moment ago.
//
// Each world has physics of its own (PhysicsWorld2D): these calls act on the
// current world's, the world whose frame or callback is running. Code with
// a world or a component at hand may ask PhysicsWorld2D::For(world) instead.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/PhysicsScene2D.h"

namespace Engine {

class Collider2D;
struct PhysicsSettings2D;

inline constexpr uint32_t ALL_LAYERS = 0xffffffffu;

class Physics2D {
 public:
  // ---- layers ----
  // -1 for a name no layer has. A number ("7") names its layer.
  static int NameToLayer(std::string_view name);
  static std::string_view LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing (one warning each).
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static void SetLayerCollision(int a, int b, bool collide);
  static bool GetLayerCollision(int a, int b);
  static void SetSeparation(int layer, bool separate);

  // Back to defaults: layer 0 "Default", every layer meets every layer, no separation.
  static void ResetSettings();
  // Applies a settings file's values; a bad name is logged with `file` and skipped.
  static void ApplySettings(const PhysicsSettings2D& settings, std::string_view file);

  // ---- queries ----
  // Non-allocating: fills `results`, returns how many were written.
  static int OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> results, uint32_t layerMask = ALL_LAYERS);
  // All of them into `out` (cleared first; its capacity is reused).
  static void OverlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& out, uint32_t layerMask = ALL_LAYERS);
  // The first collider found, or null.
  static Collider2D* OverlapCircle(Vec2 center, float radius, uint32_t layerMask = ALL_LAYERS);
  static int OverlapPoint(Vec2 point, std::span<Collider2D*> results, uint32_t layerMask = ALL_LAYERS);
  static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = ALL_LAYERS);
  // Axis-aligned box given by two opposite corners in any order.
  static int OverlapArea(Vec2 cornerA, Vec2 cornerB, std::span<Collider2D*> results, uint32_t layerMask = ALL_LAYERS);

  // ---- stepping ----
  // One fixed step of `dt` seconds: bodies, transforms, separation, contacts, callbacks.
  static void Step(float dt);
  static void SyncTransforms();
  static const Physics::SceneStats& Stats();
  // The scene itself, for benchmarks and tools that drive proxies directly.
  static Physics::PhysicsScene2D& Scene();
  // Drops queued events.
  static void ClearEvents();
};

}  // namespace Engine
