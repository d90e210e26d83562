// Crowd separation: members of a separated layer that overlap push
// themselves apart a little each step, so a horde surrounds its target
// instead of collapsing into one point.
//
// How it stays cheap in a packed crowd of thousands:
// - Each step a layer's members are copied, sorted by cell, into flat arrays
//   of a dense grid whose cells are one separation diameter wide. A member's
//   neighbours then lie in its own row (from its cell to the next) and in the
//   next row (three cells): two contiguous runs of the arrays, read in sweeps.
// - Each pair is met once, from the member earlier in grid order, and pushes
//   both sides; a member looks at no more than maxCandidates of the members
//   after it, taken as a window that moves on by its length every step, so in
//   a packed crowd every pair meets over a few steps.
// - The inner loop has no branches: squared distances, an approximate
//   inverse square root, and a push masked to zero for pairs apart.
// - Two members at the same point would have no direction to part along:
//   every member carries a tiny fixed offset, derived from its id, that only
//   enters the differences.
#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/physics/PhysicsScene2D.h"
#include "engine/physics/PhysicsScene2D_internal.h"

namespace Engine::Physics {

namespace {

constexpr uint32_t LEFT_OUT = UINT32_MAX;
// Members farther out than this take no part (broken or parked positions would blow up the grid).
constexpr float FAR_AWAY = 1.0e7f;

struct Run {
  uint32_t begin, end;
};

// 1/sqrt(v) to about 0.2%, without a square root or a division: plenty for a
// soft push, and it takes the same steps on every machine.
inline float InverseSqrt(float v) {
  const float y = std::bit_cast<float>(0x5f3759dfu - (std::bit_cast<uint32_t>(v) >> 1));
  return y * (1.5f - 0.5f * v * y * y);
}

struct Kernel {
  using Item = SeparationItem;
  using Push = SeparationPush;
  const Item* items;
  Push* pushes;
  float strength;  // share of the overlap each side moves

  // Member i against the items of [b, e): pushes both; returns the pairs that overlapped.
  uint32_t operator()(uint32_t i, uint32_t b, uint32_t e) const {
    const Item* __restrict in = items;
    Push* __restrict out = pushes;
    const Item a = in[i];
    const float str = strength;
    float ax = 0.0f, ay = 0.0f, an = 0.0f;
    for (uint32_t j = b; j < e; ++j) {
      const Item& o = in[j];
      const float ddx = (o.x - a.x) + (o.jx - a.jx);
      const float ddy = (o.y - a.y) + (o.jy - a.jy);
      const float rr = a.r + o.r;
      const float d2 = ddx * ddx + ddy * ddy;
      // A mask, not a branch: half the candidates of a crowd overlap, no predictor guesses that.
      const float hit = d2 < rr * rr ? 1.0f : 0.0f;
      // (rr / d - 1) is the overlap over the distance.
      const float k = (rr * InverseSqrt(d2 + 1e-20f) - 1.0f) * (str * hit);
      const float mx = ddx * k, my = ddy * k;
      Push& p = out[j];
      p.dx += mx;
      p.dy += my;
      p.hits += hit;
      ax -= mx;
      ay -= my;
      an += hit;
    }
    out[i].dx += ax;
    out[i].dy += ay;
    out[i].hits += an;
    return static_cast<uint32_t>(an);
  }
};

// A deterministic offset of about 1e-4 of the cell, fixed per proxy id.
inline void Jitter(ProxyId id, float cell, float& jx, float& jy) {
  uint32_t h = id * 0x9E3779B1u;
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  const float scale = cell * (1e-4f / 65536.0f);
  jx = (static_cast<float>(h & 0xffffu) - 32767.5f) * scale;
  jy = (static_cast<float>(h >> 16) - 32767.5f) * scale;
}

}  // namespace

void PhysicsScene2D::Separate() {
  moved_.clear();
  stats_.separatedPairs = 0;
  const uint32_t layers = separatedLayers_ & usedLayers_;
  if (layers == 0) return;
  const float scale = separation_.radiusScale;
  const float strength = std::clamp(separation_.strength, 0.0f, 1.0f) * 0.5f;
  const float maxNeighbours = static_cast<float>(std::max(0, separation_.maxNeighbours));
  const auto cap = static_cast<uint32_t>(std::max(0, separation_.maxCandidates));
  const float maxPush = separation_.maxPush;
  SeparationScratch& s = sep_;
  for (uint32_t rest = layers; rest != 0; rest &= rest - 1) {
    const LayerGrid& g = grids_[std::countr_zero(rest)];
    const size_t members = g.members.size();
    s.cellOf.resize(members);
    s.rank.resize(members);

    // Who takes part, and the extent of the grid.
    float minX = FAR_AWAY, minY = FAR_AWAY, maxX = -FAR_AWAY, maxY = -FAR_AWAY, maxR = 0.0f;
    uint32_t count = 0;
    for (size_t k = 0; k < members; ++k) {
      const ProxyId id = g.members[k];
      const WorldShape& sh = shapes_[id];
      // Oversized members are outside the grid; they take no part either.
      const bool in = cellX_[id] <= Detail::CELL_LIMIT && std::fabs(sh.x) < FAR_AWAY && std::fabs(sh.y) < FAR_AWAY;
      s.rank[k] = in ? 0u : LEFT_OUT;
      if (!in) continue;
      ++count;
      minX = std::min(minX, sh.x);
      maxX = std::max(maxX, sh.x);
      minY = std::min(minY, sh.y);
      maxY = std::max(maxY, sh.y);
      maxR = std::max(maxR, (sh.kind == ShapeKind::Circle ? sh.r : std::max(sh.hx, sh.hy)) * scale);
    }
    if (count < 2 || !(maxR > 0.0f)) continue;

    // Cells one diameter wide, so that every partner lies in the next cell at
    // most; widened when the crowd is spread so thin that the grid would
    // outgrow the crowd (a few cells per member at most).
    double cell = 2.0 * static_cast<double>(maxR);
    const double extentX = static_cast<double>(maxX) - minX, extentY = static_cast<double>(maxY) - minY;
    const double budget = std::max(4.0 * count, 4096.0);
    double w = std::floor(extentX / cell) + 1.0, h = std::floor(extentY / cell) + 1.0;
    while (w * h > budget) {
      cell *= std::max(1.01, std::sqrt(w * h / budget));
      w = std::floor(extentX / cell) + 1.0;
      h = std::floor(extentY / cell) + 1.0;
    }
    const auto width = static_cast<uint32_t>(w), height = static_cast<uint32_t>(h);
    const auto cells = width * height;
    const auto inv = static_cast<float>(1.0 / cell);
    const auto cellF = static_cast<float>(cell);

    // Counting sort by cell.
    s.cellStart.assign(cells + 1, 0u);
    for (size_t k = 0; k < members; ++k) {
      if (s.rank[k] == LEFT_OUT) continue;
      const WorldShape& sh = shapes_[g.members[k]];
      const uint32_t cx = std::min(static_cast<uint32_t>((sh.x - minX) * inv), width - 1);
      const uint32_t cy = std::min(static_cast<uint32_t>((sh.y - minY) * inv), height - 1);
      const uint32_t c = cy * width + cx;
      s.cellOf[k] = c;
      ++s.cellStart[c + 1];
    }
    for (uint32_t c = 0; c < cells; ++c) s.cellStart[c + 1] += s.cellStart[c];
    cursor_.assign(s.cellStart.begin(), s.cellStart.end() - 1);
    s.items.resize(count);
    s.pushes.assign(count, {0.0f, 0.0f, 0.0f});
    for (size_t k = 0; k < members; ++k) {
      if (s.rank[k] == LEFT_OUT) continue;
      const ProxyId id = g.members[k];
      const WorldShape& sh = shapes_[id];
      const uint32_t slot = cursor_[s.cellOf[k]]++;
      s.rank[k] = slot;
      auto& item = s.items[slot];
      item.x = sh.x;
      item.y = sh.y;
      item.r = (sh.kind == ShapeKind::Circle ? sh.r : std::max(sh.hx, sh.hy)) * scale;
      Jitter(id, cellF, item.jx, item.jy);
    }

    // Pairs: the rest of this cell and the next one, then three cells of the next row.
    const Kernel kernel{s.items.data(), s.pushes.data(), strength};
    // The window moves on by its own length each step: every candidate gets its turn, whatever the count.
    const uint32_t turn = ++separationSteps_ * cap;
    uint32_t pairs = 0;
    for (uint32_t cy = 0; cy < height; ++cy) {
      for (uint32_t cx = 0; cx < width; ++cx) {
        const uint32_t c = cy * width + cx;
        const uint32_t first = s.cellStart[c], last = s.cellStart[c + 1];
        if (first == last) continue;
        const uint32_t rowEnd = s.cellStart[c + (cx + 1 < width ? 2 : 1)];
        Run below{0, 0};
        if (cy + 1 < height) {
          const uint32_t n0 = c + width - (cx > 0 ? 1 : 0), n1 = c + width + (cx + 1 < width ? 1 : 0);
          below = {s.cellStart[n0], s.cellStart[n1 + 1]};
        }
        const uint32_t lb = below.end - below.begin;
        for (uint32_t i = first; i < last; ++i) {
          const uint32_t la = rowEnd - (i + 1);
          const uint32_t total = la + lb;
          if (total <= cap) {
            pairs += kernel(i, i + 1, rowEnd);
            pairs += kernel(i, below.begin, below.end);
            continue;
          }
          // A window of `cap` of the candidates, from an offset that turns every step.
          // Positions [0, la) are this row's run, [la, total) the next row's.
          auto window = [&](uint32_t from, uint32_t to) {
            if (from < la) pairs += kernel(i, i + 1 + from, i + 1 + std::min(to, la));
            if (to > la) pairs += kernel(i, below.begin + (std::max(from, la) - la), below.begin + (to - la));
          };
          const uint32_t offset = (i * 2654435761u + turn) % total;
          if (offset + cap <= total) {
            window(offset, offset + cap);
          } else {
            window(offset, total);
            window(0, offset + cap - total);
          }
        }
      }
    }
    stats_.separatedPairs += pairs;

    // Apply in id order: as strong as at most maxNeighbours pushes, and no more than maxPush.
    for (size_t k = 0; k < members; ++k) {
      const uint32_t slot = s.rank[k];
      if (slot == LEFT_OUT) continue;
      const auto& push = s.pushes[slot];
      if (push.hits == 0.0f) continue;
      const float share = push.hits > maxNeighbours ? maxNeighbours / push.hits : 1.0f;
      float dx = push.dx * share, dy = push.dy * share;
      const float m2 = dx * dx + dy * dy;
      if (m2 > maxPush * maxPush) {
        const float shrink = maxPush / std::sqrt(m2);
        dx *= shrink;
        dy *= shrink;
      }
      if (dx == 0.0f && dy == 0.0f) continue;
      const ProxyId id = g.members[k];
      dispX_[id] = dx;
      dispY_[id] = dy;
      shapes_[id].x += dx;
      shapes_[id].y += dy;
      moved_.push_back(id);
    }
  }
}

}  // namespace Engine::Physics
