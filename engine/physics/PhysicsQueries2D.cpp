/*
 * Answers which proxies touch a circle, box or point, without changing the scene. The three shape
 * queries and the count wrap their probe in a bounding box, and QueryBox offers candidates from
 * the layer grids and from proxies not gridded yet. An exact shape test in the callback then
 * decides. Ids come out in walk order, not by distance.
 */
#include <algorithm>

#include "engine/physics/PhysicsScene2D.h"
#include "engine/physics/PhysicsScene2D_internal.h"

namespace Engine::Physics {

using Detail::BoxesOverlap;

// ---------------------------------------------------------------- queries

template <class Fn>
void PhysicsScene2D::QueryBox(const Aabb& box, uint32_t layerMask, Fn&& fn) const {
  // Grid lists stay as built until the next build, so a proxy destroyed, switched off or moved to
  // another layer since then must be filtered out here.
  auto usable = [&](ProxyId b) { return alive_[b] && active_[b] && ((layerMask >> layer_[b]) & 1u); };
  auto overlaps = [&](ProxyId b) {
    const Aabb& bb = bounds_[b];
    return BoxesOverlap(box.minX, box.minY, box.maxX, box.maxY, bb.minX, bb.minY, bb.maxX, bb.maxY);
  };
  // Visiting every cell of a huge box costs more than reading the member list. With cell size 1
  // the limit is 8, so a circle of radius 5, 10 wide, takes the list.
  const bool wide = IsOversized(box);
  for (uint32_t layers = usedLayers_ & layerMask; layers != 0; layers &= layers - 1) {
    const LayerGrid& g = grids_[std::countr_zero(layers)];
    if (wide) {
      for (ProxyId b : g.members) {
        if (usable(b) && overlaps(b)) fn(b);
      }
      continue;
    }
    ForCandidates(g, box, [&](ProxyId b) {
      if (usable(b) && overlaps(b)) fn(b);
      return true;
    });
    // Only the grid path needs this: members already includes the oversized ones.
    for (ProxyId b : g.oversized) {
      if (usable(b)) fn(b);
    }
  }
  // Created or switched on since the last step: not in a grid yet.
  for (ProxyId b : fresh_) {
    // bounds_ is written by the build and means nothing for these yet, so the box check is skipped
    // and the callback's exact test decides.
    if (!inGrid_[b] && usable(b)) fn(b);
  }
}

int PhysicsScene2D::OverlapCircle(Vec2 center, float radius, uint32_t layerMask, std::span<ProxyId> out) const {
  // Written as a negation so that NaN is refused along with negative radii; zero passes.
  if (!(radius >= 0.0f)) return 0;
  const Aabb box{center.x - radius, center.y - radius, center.x + radius, center.y + radius};
  WorldShape probe;
  probe.x = center.x;
  probe.y = center.y;
  probe.r = radius;
  size_t written = 0;
  QueryBox(box, layerMask, [&](ProxyId b) {
    // A full buffer skips the exact test, but the walk still runs to its end.
    if (written < out.size() && Overlap(probe, shapes_[b])) out[written++] = b;
  });
  return static_cast<int>(written);
}

int PhysicsScene2D::CountCircle(Vec2 center, float radius, uint32_t layerMask) const {
  if (!(radius >= 0.0f)) return 0;
  const Aabb box{center.x - radius, center.y - radius, center.x + radius, center.y + radius};
  WorldShape probe;
  probe.x = center.x;
  probe.y = center.y;
  probe.r = radius;
  int count = 0;
  QueryBox(box, layerMask, [&](ProxyId b) { count += Overlap(probe, shapes_[b]) ? 1 : 0; });
  return count;
}

int PhysicsScene2D::OverlapBox(Vec2 min, Vec2 max, uint32_t layerMask, std::span<ProxyId> out) const {
  // Corners must come ordered; a swapped pair or a NaN finds nothing.
  if (!(min.x <= max.x) || !(min.y <= max.y)) return 0;
  const Aabb box{min.x, min.y, max.x, max.y};
  WorldShape probe;
  probe.kind = ShapeKind::Box;
  probe.x = (min.x + max.x) * 0.5f;
  probe.y = (min.y + max.y) * 0.5f;
  probe.hx = (max.x - min.x) * 0.5f;
  probe.hy = (max.y - min.y) * 0.5f;
  size_t written = 0;
  QueryBox(box, layerMask, [&](ProxyId b) {
    if (written < out.size() && Overlap(probe, shapes_[b])) out[written++] = b;
  });
  return static_cast<int>(written);
}

int PhysicsScene2D::OverlapPoint(Vec2 point, uint32_t layerMask, std::span<ProxyId> out) const {
  // A box of no size still finds large shapes, because the search widens by each grid's reach.
  const Aabb box{point.x, point.y, point.x, point.y};
  size_t written = 0;
  QueryBox(box, layerMask, [&](ProxyId b) {
    if (written < out.size() && ContainsPoint(shapes_[b], point.x, point.y)) out[written++] = b;
  });
  return static_cast<int>(written);
}

}  // namespace Engine::Physics
