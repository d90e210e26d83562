// Crowd separation: members of a separated layer that overlap push
// themselves apart a little each step, so a horde surrounds its target
// instead of collapsing into one point.
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsScene2D.h"
#include "engine/physics/PhysicsScene2D_internal.h"

namespace Engine::Physics {

// Works on copies of the positions in grid order: a cell's members sit side
// by side, so a packed crowd is read in sweeps rather than at random.
void PhysicsScene2D::Separate() {
  moved_.clear();
  stats_.separatedPairs = 0;
  const uint32_t layers = separatedLayers_ & usedLayers_;
  if (layers == 0) return;
  const float scale = separation_.radiusScale;
  const float strength = std::clamp(separation_.strength, 0.0f, 1.0f) * 0.5f;
  const int cap = std::clamp(separation_.maxNeighbours, 0, 255);
  const int maxLooks = std::max(0, separation_.maxCandidates);
  const float maxPush = separation_.maxPush;
  for (uint32_t rest = layers; rest != 0; rest &= rest - 1) {
    const LayerGrid& g = grids_[std::countr_zero(rest)];
    const size_t n = g.items.size();
    sepX_.resize(n);
    sepY_.resize(n);
    sepR_.resize(n);
    sepDX_.assign(n, 0.0f);
    sepDY_.assign(n, 0.0f);
    float maxR = 0.0f;
    for (size_t i = 0; i < n; ++i) {
      const WorldShape& s = shapes_[g.items[i]];
      sepX_[i] = s.x;
      sepY_[i] = s.y;
      sepR_[i] = (s.kind == ShapeKind::Circle ? s.r : std::max(s.hx, s.hy)) * scale;
      maxR = std::max(maxR, sepR_[i]);
    }
    const auto rotation = static_cast<uint32_t>(++separationSteps_ * 7u);
    for (uint32_t i = 0; i < n; ++i) {
      const float ax = sepX_[i], ay = sepY_[i], ar = sepR_[i];
      // Centres were binned before this pass; pushes move them by at most maxPush.
      const float reach = ar + maxR + maxPush;
      const int32_t x0 = CellOf(ax - reach), x1 = CellOf(ax + reach);
      const int32_t y0 = CellOf(ay - reach), y1 = CellOf(ay + reach);
      int looks = 0;
      int pushes = 0;
      // Returns false once this member has looked or pushed enough.
      auto scanCell = [&](int32_t cx, int32_t cy) {
        const uint32_t bucket = Bucket(cx, cy, g.bucketMask);
        const uint32_t first = g.start[bucket];
        const uint32_t count = g.start[bucket + 1] - first;
        // Each member pushes only itself, looking at a few neighbours from an
        // offset that turns every step: over a few steps every pair meets.
        const uint32_t offset = count != 0 ? (i + rotation) % count : 0;
        for (uint32_t k = 0; k < count; ++k) {
          const uint32_t j = first + (offset + k < count ? offset + k : offset + k - count);
          if (j == i) continue;
          if (++looks > maxLooks) break;
          if (g.itemCellX[j] != cx || g.itemCellY[j] != cy) continue;
          const float dx = sepX_[j] - ax, dy = sepY_[j] - ay, rr = ar + sepR_[j];
          const float d2 = dx * dx + dy * dy;
          if (d2 >= rr * rr) continue;
          float nx, ny, d;
          if (d2 > 1e-12f) {
            d = std::sqrt(d2);
            nx = dx / d;
            ny = dy / d;
          } else {
            // Two at the same point: each leaves along a direction fixed by its place.
            const float angle = static_cast<float>(i * 2654435761u % 6283u) * 0.001f;
            nx = std::cos(angle);
            ny = std::sin(angle);
            d = 0.0f;
          }
          const float push = (rr - d) * strength;
          sepDX_[i] -= nx * push;
          sepDY_[i] -= ny * push;
          ++stats_.separatedPairs;
          if (++pushes >= cap) {
            looks = maxLooks + 1;
            break;
          }
        }
        return looks <= maxLooks;
      };
      // Its own cell first: the likeliest neighbours are there.
      const int32_t ox = g.itemCellX[i], oy = g.itemCellY[i];
      if (scanCell(ox, oy)) {
        for (int32_t cy = y0; cy <= y1 && looks <= maxLooks; ++cy) {
          for (int32_t cx = x0; cx <= x1 && looks <= maxLooks; ++cx) {
            if ((cx != ox || cy != oy) && !scanCell(cx, cy)) break;
          }
        }
      }
    }
    for (size_t i = 0; i < n; ++i) {
      float dx = sepDX_[i], dy = sepDY_[i];
      if (dx == 0.0f && dy == 0.0f) continue;
      const float m2 = dx * dx + dy * dy;
      if (m2 > maxPush * maxPush) {
        const float k = maxPush / std::sqrt(m2);
        dx *= k;
        dy *= k;
      }
      const ProxyId id = g.items[i];
      dispX_[id] = dx;
      dispY_[id] = dy;
      shapes_[id].x += dx;
      shapes_[id].y += dy;
      moved_.push_back(id);
    }
  }
}

}  // namespace Engine::Physics
