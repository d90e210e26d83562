#pragma once
// Shared by the scene's step and its queries; not for use outside physics/.
#include <cstdint>

#include "engine/physics/PhysicsScene2D.h"

namespace Engine::Physics {
namespace Detail {

// A shape wider than this many cells on an axis leaves the grid and is tested
// against every proxy of the layers it meets (boss arenas, large auras).
constexpr int32_t MAX_CELLS_PER_AXIS = 8;
constexpr int32_t CELL_LIMIT = 1 << 20;  // keeps far-away or broken positions inside int range

constexpr uint64_t PairKey(ProxyId a, ProxyId b) {
  return a < b ? (static_cast<uint64_t>(a) << 32) | b : (static_cast<uint64_t>(b) << 32) | a;
}

inline bool BoxesOverlap(float aMinX, float aMinY, float aMaxX, float aMaxY, float bMinX, float bMinY, float bMaxX,
                  float bMaxY) {
  return aMinX <= bMaxX && bMinX <= aMaxX && aMinY <= bMaxY && bMinY <= aMaxY;
}

}  // namespace Detail

template <class Fn>
inline void PhysicsScene2D::ForCandidates(const LayerGrid& grid, const Aabb& box, Fn&& fn) const {
  const float r = grid.reach;
  const int32_t x0 = CellOf(box.minX - r), x1 = CellOf(box.maxX + r);
  const int32_t y0 = CellOf(box.minY - r), y1 = CellOf(box.maxY + r);
  for (int32_t cy = y0; cy <= y1; ++cy) {
    for (int32_t cx = x0; cx <= x1; ++cx) {
      const uint32_t bucket = Bucket(cx, cy, grid.bucketMask);
      for (uint32_t i = grid.start[bucket]; i < grid.start[bucket + 1]; ++i) {
        // Buckets are shared by far cells; the cell check also keeps each proxy once.
        if (grid.itemCellX[i] != cx || grid.itemCellY[i] != cy) continue;
        if (!fn(grid.items[i])) return;
      }
    }
  }
}

}  // namespace Engine::Physics
