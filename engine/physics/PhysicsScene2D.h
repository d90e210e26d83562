#pragma once
// The physics layer's data: every collider as a proxy in structure-of-arrays
// form, a uniform grid per layer rebuilt each fixed step, the set of touching
// pairs and the begin/end events found since the last dispatch.
//
// Why a grid per layer: a horde packs thousands of enemies on one layer that
// never test against each other. Pairs are found by walking the smaller layer
// of each interacting layer pair and looking up the other layer's grid, so
// 10,000 enemies against one player and 75 projectiles cost ~76 lookups, not
// 10,000. The same grids serve the soft separation of crowds and the queries.
//
// The scene knows no GameObjects: a proxy has an optional owner (the
// Collider2D glue keeps it in sync with its transform), so benchmarks and
// tools can drive proxies directly.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/physics/ShapeTests2D.h"

namespace Engine {
class Collider2D;
}

namespace Engine::Physics {

using ProxyId = uint32_t;
inline constexpr ProxyId NO_PROXY = UINT32_MAX;
inline constexpr int LAYER_COUNT = 32;

struct ProxyDef {
  WorldShape shape;
  int layer = 0;                  // 0..31
  bool trigger = true;            // pairs of two solid proxies are not reported
  bool active = true;             // false while its body is switched off
  Collider2D* owner = nullptr;    // null for proxies driven directly
  ObjectId ownerId;
  uint32_t tag = 0;               // free for the caller (benchmarks keep an index here)
};

struct ContactEvent {
  ProxyId a = NO_PROXY;
  ProxyId b = NO_PROXY;
  ObjectId ownerA;
  ObjectId ownerB;
  uint32_t tagA = 0;
  uint32_t tagB = 0;
  bool begin = true;
};

// Crowd separation: neighbours on a separated layer that overlap are pushed
// apart a little each step. Cheap on purpose: a capped number of neighbours,
// a capped push, no velocities.
struct SeparationParams {
  float strength = 0.5f;      // fraction of the overlap removed per step (0..1), half by each side
  float radiusScale = 1.0f;   // separation radius = collider radius x this
  float maxPush = 0.05f;      // world units a proxy may be pushed per step; also the grid margin
  int maxNeighbours = 6;      // neighbours handled per proxy per step
  int maxCandidates = 16;     // candidates looked at per proxy per step (bounds the cost in a packed crowd)
};

struct SceneStats {
  uint32_t proxies = 0;
  uint32_t contacts = 0;
  uint32_t candidateTests = 0;
  uint32_t separatedPairs = 0;
};

class PhysicsScene2D {
 public:
  PhysicsScene2D();

  // ---- settings ----
  void SetCellSize(float worldUnits);  // typical 1; clamped to [0.05, 1000]
  float CellSize() const { return cellSize_; }
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;
  uint32_t CollisionMask(int layer) const;
  void SetAllLayersCollide(bool collide);
  void SetSeparation(int layer, bool separate);
  bool GetSeparation(int layer) const;
  SeparationParams& Separation() { return separation_; }

  // ---- proxies ----
  ProxyId Create(const ProxyDef& def);
  // Ends the proxy's contacts (end events queued) and frees it at the next step.
  void Destroy(ProxyId id);
  // A switched-off proxy keeps its slot but touches nothing.
  void SetActive(ProxyId id, bool active);
  void SetShape(ProxyId id, const WorldShape& shape);
  void SetLayer(ProxyId id, int layer);
  void SetTrigger(ProxyId id, bool trigger);
  bool IsLive(ProxyId id) const { return id < alive_.size() && alive_[id] != 0; }
  bool IsActive(ProxyId id) const { return IsLive(id) && active_[id] != 0; }
  const WorldShape& Shape(ProxyId id) const { return shapes_[id]; }
  int Layer(ProxyId id) const { return layer_[id]; }
  Collider2D* Owner(ProxyId id) const { return owner_[id]; }
  uint32_t Tag(ProxyId id) const { return tag_[id]; }
  uint32_t SlotCount() const { return static_cast<uint32_t>(alive_.size()); }

  // ---- stepping ----
  // Separation, then pairs; begin/end events are appended to Events().
  void Step();
  // Rebuilds the grids from the current shapes without looking for contacts.
  void RebuildGrids() { BuildGrids(); }
  // Events in dispatch order; the caller consumes them (and may clear them).
  std::vector<ContactEvent>& Events() { return events_; }
  // Proxies the last step's separation moved, and by how much.
  const std::vector<ProxyId>& Moved() const { return moved_; }
  Vec2 Displacement(ProxyId id) const { return {dispX_[id], dispY_[id]}; }
  const SceneStats& Stats() const { return stats_; }
  bool IsTouching(ProxyId a, ProxyId b) const;

  // ---- queries: the shapes as of the last step, plus proxies created since ----
  // Write up to out.size() ids; return how many were written.
  int OverlapCircle(Vec2 center, float radius, uint32_t layerMask, std::span<ProxyId> out) const;
  int OverlapBox(Vec2 min, Vec2 max, uint32_t layerMask, std::span<ProxyId> out) const;
  int OverlapPoint(Vec2 point, uint32_t layerMask, std::span<ProxyId> out) const;
  int CountCircle(Vec2 center, float radius, uint32_t layerMask) const;

 private:
  struct Aabb {
    float minX, minY, maxX, maxY;
  };
  // A proxy sits in the one cell holding its centre; a search widens its box
  // by the layer's largest half extent instead. One entry per proxy keeps the
  // build a single counting sort and finds every pair exactly once.
  struct LayerGrid {
    std::vector<ProxyId> members;   // active proxies of this layer
    std::vector<uint32_t> start;    // bucket -> first item; size buckets + 1
    std::vector<ProxyId> items;     // proxies by bucket
    std::vector<int32_t> itemCellX, itemCellY;  // beside items, so a bucket is read in one sweep
    std::vector<ProxyId> oversized; // too big for the grid: tested against everything
    uint32_t bucketMask = 0;
    float reach = 0.0f;             // largest half extent of a gridded member (fat)
  };

  static Aabb BoundsOf(const WorldShape& s, float margin);
  int32_t CellOf(float v) const;
  uint32_t Bucket(int32_t cx, int32_t cy, uint32_t mask) const;
  void BuildGrids();
  void Separate();
  void FindPairs();
  void EmitEnd(uint64_t key);
  void EndContactsOf(ProxyId id);
  template <class Fn>
  void QueryBox(const Aabb& box, uint32_t layerMask, Fn&& fn) const;
  // Calls fn(b) for every gridded proxy of `grid` whose centre cell lies in
  // `box` widened by the grid's reach (each once).
  template <class Fn>
  void ForCandidates(const LayerGrid& grid, const Aabb& box, Fn&& fn) const;
  bool IsOversized(const Aabb& fat) const;

  float cellSize_ = 1.0f;
  float invCell_ = 1.0f;
  uint32_t matrix_[LAYER_COUNT];
  uint32_t separatedLayers_ = 0;
  SeparationParams separation_;

  // proxy arrays, indexed by ProxyId
  std::vector<WorldShape> shapes_;
  std::vector<Aabb> bounds_;       // fat bounds the grid was built with
  std::vector<int32_t> cellX_, cellY_;  // centre cell at the last build
  std::vector<uint32_t> bucketOf_;
  std::vector<uint8_t> layer_;
  std::vector<uint8_t> alive_;
  std::vector<uint8_t> active_;
  std::vector<uint8_t> trigger_;
  std::vector<uint8_t> inGrid_;    // in the grids built at the last step
  std::vector<Collider2D*> owner_;
  std::vector<ObjectId> ownerId_;
  std::vector<uint32_t> tag_;
  std::vector<float> dispX_, dispY_;
  // separation scratch, by grid item
  std::vector<float> sepX_, sepY_, sepR_, sepDX_, sepDY_;
  uint32_t separationSteps_ = 0;
  std::vector<ProxyId> freeIds_;
  std::vector<ProxyId> freedThisStep_;  // reused only after the grids forget them
  std::vector<ProxyId> fresh_;          // created since the last build, not in a grid yet

  LayerGrid grids_[LAYER_COUNT];
  uint32_t usedLayers_ = 0;
  std::vector<uint32_t> cursor_;
  std::vector<uint64_t> contacts_;   // sorted pair keys (low id << 32 | high id)
  std::vector<uint64_t> found_;
  std::vector<ContactEvent> events_;
  std::vector<ProxyId> moved_;
  SceneStats stats_;
};

}  // namespace Engine::Physics
