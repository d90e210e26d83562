#include "engine/physics/PhysicsScene2D.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

namespace Engine::Physics {
namespace {

// A shape wider than this many cells on an axis leaves the grid and is tested
// against every proxy of the layers it meets (boss arenas, large auras).
constexpr int32_t MAX_CELLS_PER_AXIS = 8;
constexpr int32_t CELL_LIMIT = 1 << 20;  // keeps far-away or broken positions inside int range

constexpr uint64_t PairKey(ProxyId a, ProxyId b) {
  return a < b ? (static_cast<uint64_t>(a) << 32) | b : (static_cast<uint64_t>(b) << 32) | a;
}

bool BoxesOverlap(float aMinX, float aMinY, float aMaxX, float aMaxY, float bMinX, float bMinY, float bMaxX,
                  float bMaxY) {
  return aMinX <= bMaxX && bMinX <= aMaxX && aMinY <= bMaxY && bMinY <= aMaxY;
}

}  // namespace

PhysicsScene2D::PhysicsScene2D() { SetAllLayersCollide(true); }

void PhysicsScene2D::SetCellSize(float worldUnits) {
  if (!std::isfinite(worldUnits)) worldUnits = 1.0f;
  cellSize_ = std::clamp(worldUnits, 0.05f, 1000.0f);
  invCell_ = 1.0f / cellSize_;
}

void PhysicsScene2D::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= LAYER_COUNT || b >= LAYER_COUNT) return;
  if (collide) {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  } else {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  }
}

bool PhysicsScene2D::GetLayerCollision(int a, int b) const {
  if (a < 0 || b < 0 || a >= LAYER_COUNT || b >= LAYER_COUNT) return false;
  return (matrix_[a] >> b) & 1u;
}

uint32_t PhysicsScene2D::CollisionMask(int layer) const {
  return layer >= 0 && layer < LAYER_COUNT ? matrix_[layer] : 0u;
}

void PhysicsScene2D::SetAllLayersCollide(bool collide) {
  for (uint32_t& row : matrix_) row = collide ? ~0u : 0u;
}

void PhysicsScene2D::SetSeparation(int layer, bool separate) {
  if (layer < 0 || layer >= LAYER_COUNT) return;
  if (separate) {
    separatedLayers_ |= 1u << layer;
  } else {
    separatedLayers_ &= ~(1u << layer);
  }
}

bool PhysicsScene2D::GetSeparation(int layer) const {
  return layer >= 0 && layer < LAYER_COUNT && ((separatedLayers_ >> layer) & 1u);
}

// ---------------------------------------------------------------- proxies

ProxyId PhysicsScene2D::Create(const ProxyDef& def) {
  ProxyId id;
  if (!freeIds_.empty()) {
    id = freeIds_.back();
    freeIds_.pop_back();
  } else {
    id = static_cast<ProxyId>(alive_.size());
    shapes_.emplace_back();
    bounds_.push_back({});
    cellX_.push_back(0);
    cellY_.push_back(0);
    bucketOf_.push_back(0);
    layer_.push_back(0);
    alive_.push_back(0);
    active_.push_back(0);
    trigger_.push_back(0);
    inGrid_.push_back(0);
    owner_.push_back(nullptr);
    ownerId_.push_back({});
    tag_.push_back(0);
    dispX_.push_back(0.0f);
    dispY_.push_back(0.0f);
  }
  shapes_[id] = def.shape;
  layer_[id] = static_cast<uint8_t>(std::clamp(def.layer, 0, LAYER_COUNT - 1));
  alive_[id] = 1;
  active_[id] = def.active ? 1 : 0;
  trigger_[id] = def.trigger ? 1 : 0;
  inGrid_[id] = 0;
  owner_[id] = def.owner;
  ownerId_[id] = def.ownerId;
  tag_[id] = def.tag;
  dispX_[id] = dispY_[id] = 0.0f;
  fresh_.push_back(id);
  return id;
}

void PhysicsScene2D::Destroy(ProxyId id) {
  if (!IsLive(id)) return;
  EndContactsOf(id);
  alive_[id] = 0;
  active_[id] = 0;
  owner_[id] = nullptr;
  // The grids still list it until the next build; the slot waits until then.
  freedThisStep_.push_back(id);
}

void PhysicsScene2D::SetActive(ProxyId id, bool active) {
  if (!IsLive(id) || (active_[id] != 0) == active) return;
  if (!active) EndContactsOf(id);
  active_[id] = active ? 1 : 0;
  if (active && !inGrid_[id]) fresh_.push_back(id);
}

void PhysicsScene2D::SetShape(ProxyId id, const WorldShape& shape) {
  if (IsLive(id)) shapes_[id] = shape;
}

void PhysicsScene2D::SetLayer(ProxyId id, int layer) {
  if (IsLive(id)) layer_[id] = static_cast<uint8_t>(std::clamp(layer, 0, LAYER_COUNT - 1));
}

void PhysicsScene2D::SetTrigger(ProxyId id, bool trigger) {
  if (IsLive(id)) trigger_[id] = trigger ? 1 : 0;
}

void PhysicsScene2D::EmitEnd(uint64_t key) {
  const auto a = static_cast<ProxyId>(key >> 32);
  const auto b = static_cast<ProxyId>(key & 0xffffffffu);
  events_.push_back({a, b, ownerId_[a], ownerId_[b], tag_[a], tag_[b], false});
}

void PhysicsScene2D::EndContactsOf(ProxyId id) {
  auto out = contacts_.begin();
  for (auto it = contacts_.begin(); it != contacts_.end(); ++it) {
    const uint64_t key = *it;
    if (static_cast<ProxyId>(key >> 32) == id || static_cast<ProxyId>(key & 0xffffffffu) == id) {
      EmitEnd(key);
    } else {
      *out++ = key;
    }
  }
  contacts_.erase(out, contacts_.end());
}

bool PhysicsScene2D::IsTouching(ProxyId a, ProxyId b) const {
  return std::binary_search(contacts_.begin(), contacts_.end(), PairKey(a, b));
}

// ---------------------------------------------------------------- grid

PhysicsScene2D::Aabb PhysicsScene2D::BoundsOf(const WorldShape& s, float margin) {
  float ex, ey;
  if (s.kind == ShapeKind::Circle) {
    ex = ey = s.r;
  } else {
    ex = s.hx * std::fabs(s.c) + s.hy * std::fabs(s.s);
    ey = s.hx * std::fabs(s.s) + s.hy * std::fabs(s.c);
  }
  return {s.x - ex - margin, s.y - ey - margin, s.x + ex + margin, s.y + ey + margin};
}

int32_t PhysicsScene2D::CellOf(float v) const {
  const float c = std::floor(v * invCell_);
  if (!(c > -CELL_LIMIT)) return -CELL_LIMIT;  // also NaN
  if (c > CELL_LIMIT) return CELL_LIMIT;
  return static_cast<int32_t>(c);
}


uint32_t PhysicsScene2D::Bucket(int32_t cx, int32_t cy, uint32_t mask) const {
  // Neighbouring cells must not share buckets: mix both coordinates fully.
  uint32_t h = static_cast<uint32_t>(cx) * 0x9E3779B1u ^ (static_cast<uint32_t>(cy) + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h & mask;
}

bool PhysicsScene2D::IsOversized(const Aabb& fat) const {
  const float limit = cellSize_ * static_cast<float>(MAX_CELLS_PER_AXIS);
  return fat.maxX - fat.minX > limit || fat.maxY - fat.minY > limit;
}

void PhysicsScene2D::BuildGrids() {
  for (ProxyId id : freedThisStep_) freeIds_.push_back(id);
  freedThisStep_.clear();
  fresh_.clear();
  for (uint32_t layers = usedLayers_; layers != 0; layers &= layers - 1) {
    LayerGrid& g = grids_[std::countr_zero(layers)];
    g.members.clear();
    g.items.clear();
    g.oversized.clear();
    g.reach = 0.0f;
  }
  usedLayers_ = 0;

  const auto n = static_cast<ProxyId>(alive_.size());
  for (ProxyId id = 0; id < n; ++id) {
    if (!alive_[id] || !active_[id]) {
      inGrid_[id] = 0;
      continue;
    }
    const int layer = layer_[id];
    const float margin = GetSeparation(layer) ? separation_.maxPush : 0.0f;
    const Aabb fat = BoundsOf(shapes_[id], margin);
    bounds_[id] = fat;
    inGrid_[id] = 1;
    LayerGrid& g = grids_[layer];
    g.members.push_back(id);
    usedLayers_ |= 1u << layer;
    if (IsOversized(fat)) {
      g.oversized.push_back(id);
      cellX_[id] = CELL_LIMIT + 1;  // matches no cell
      continue;
    }
    g.reach = std::max(g.reach, std::max(fat.maxX - fat.minX, fat.maxY - fat.minY) * 0.5f);
    cellX_[id] = CellOf(shapes_[id].x);
    cellY_[id] = CellOf(shapes_[id].y);
  }

  for (uint32_t layers = usedLayers_; layers != 0; layers &= layers - 1) {
    LayerGrid& g = grids_[std::countr_zero(layers)];
    const uint32_t size = std::bit_ceil(std::max<uint32_t>(16u, static_cast<uint32_t>(g.members.size())));
    g.bucketMask = size - 1;
    g.start.assign(size + 1, 0u);
    size_t total = 0;
    for (ProxyId id : g.members) {
      if (cellX_[id] > CELL_LIMIT) continue;
      const uint32_t b = Bucket(cellX_[id], cellY_[id], g.bucketMask);
      bucketOf_[id] = b;
      ++g.start[b + 1];
      ++total;
    }
    for (uint32_t b = 0; b < size; ++b) g.start[b + 1] += g.start[b];
    g.items.resize(total);
    g.itemCellX.resize(total);
    g.itemCellY.resize(total);
    cursor_.assign(g.start.begin(), g.start.end() - 1);
    for (ProxyId id : g.members) {
      if (cellX_[id] > CELL_LIMIT) continue;
      const uint32_t slot = cursor_[bucketOf_[id]]++;
      g.items[slot] = id;
      g.itemCellX[slot] = cellX_[id];
      g.itemCellY[slot] = cellY_[id];
    }
  }
}

template <class Fn>
void PhysicsScene2D::ForCandidates(const LayerGrid& grid, const Aabb& box, Fn&& fn) const {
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

// ---------------------------------------------------------------- step

void PhysicsScene2D::Step() {
  BuildGrids();
  Separate();
  FindPairs();
}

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
      int pushes = 0;
      // Centres were binned before this pass; pushes move them by at most maxPush.
      const float reach = ar + maxR + maxPush;
      const int32_t x0 = CellOf(ax - reach), x1 = CellOf(ax + reach);
      const int32_t y0 = CellOf(ay - reach), y1 = CellOf(ay + reach);
      int looks = 0;
      for (int32_t cy = y0; cy <= y1 && looks <= maxLooks; ++cy) {
        for (int32_t cx = x0; cx <= x1 && looks <= maxLooks; ++cx) {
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

void PhysicsScene2D::FindPairs() {
  found_.clear();
  stats_.candidateTests = 0;
  auto test = [&](ProxyId a, ProxyId b) {
    if (!trigger_[a] && !trigger_[b]) return;
    const Aabb& ba = bounds_[a];
    const Aabb& bb = bounds_[b];
    if (!BoxesOverlap(ba.minX, ba.minY, ba.maxX, ba.maxY, bb.minX, bb.minY, bb.maxX, bb.maxY)) return;
    ++stats_.candidateTests;
    if (Overlap(shapes_[a], shapes_[b])) found_.push_back(PairKey(a, b));
  };
  // `a` against the members of `grid`; `sameLayer` keeps each pair once.
  auto walk = [&](ProxyId a, const LayerGrid& grid, bool sameLayer) {
    if (cellX_[a] > CELL_LIMIT) {  // oversized: against everything
      for (ProxyId b : grid.members) {
        if (b == a) continue;
        // Two oversized proxies of one layer meet once, from the lower id.
        if (sameLayer && b < a && cellX_[b] > CELL_LIMIT) continue;
        test(a, b);
      }
      return;
    }
    ForCandidates(grid, bounds_[a], [&](ProxyId b) {
      if (!sameLayer || b > a) test(a, b);
      return true;
    });
    if (!sameLayer) {
      for (ProxyId b : grid.oversized) test(a, b);
    }
  };

  for (uint32_t la_bits = usedLayers_; la_bits != 0; la_bits &= la_bits - 1) {
    const int la = std::countr_zero(la_bits);
    const uint32_t partners = matrix_[la] & usedLayers_ & ~((1u << la) - 1u);  // lb >= la
    for (uint32_t lb_bits = partners; lb_bits != 0; lb_bits &= lb_bits - 1) {
      const int lb = std::countr_zero(lb_bits);
      if (la == lb) {
        const LayerGrid& g = grids_[la];
        for (ProxyId a : g.members) walk(a, g, true);
        continue;
      }
      const bool aSmaller = grids_[la].members.size() <= grids_[lb].members.size();
      const LayerGrid& walker = aSmaller ? grids_[la] : grids_[lb];
      const LayerGrid& other = aSmaller ? grids_[lb] : grids_[la];
      for (ProxyId a : walker.members) walk(a, other, false);
    }
  }
  std::sort(found_.begin(), found_.end());
  found_.erase(std::unique(found_.begin(), found_.end()), found_.end());

  // Ends first, then begins, each in pair order: the same input gives the same calls.
  size_t i = 0, j = 0;
  while (i < contacts_.size()) {
    if (j < found_.size() && found_[j] < contacts_[i]) {
      ++j;
    } else if (j < found_.size() && found_[j] == contacts_[i]) {
      ++i;
      ++j;
    } else {
      EmitEnd(contacts_[i++]);
    }
  }
  i = 0;
  j = 0;
  while (j < found_.size()) {
    if (i < contacts_.size() && contacts_[i] < found_[j]) {
      ++i;
    } else if (i < contacts_.size() && contacts_[i] == found_[j]) {
      ++i;
      ++j;
    } else {
      const uint64_t key = found_[j++];
      const auto a = static_cast<ProxyId>(key >> 32);
      const auto b = static_cast<ProxyId>(key & 0xffffffffu);
      events_.push_back({a, b, ownerId_[a], ownerId_[b], tag_[a], tag_[b], true});
    }
  }
  contacts_.swap(found_);
  stats_.contacts = static_cast<uint32_t>(contacts_.size());
  stats_.proxies = static_cast<uint32_t>(alive_.size() - freeIds_.size());
}

// ---------------------------------------------------------------- queries

template <class Fn>
void PhysicsScene2D::QueryBox(const Aabb& box, uint32_t layerMask, Fn&& fn) const {
  auto usable = [&](ProxyId b) { return alive_[b] && active_[b] && ((layerMask >> layer_[b]) & 1u); };
  auto overlaps = [&](ProxyId b) {
    const Aabb& bb = bounds_[b];
    return BoxesOverlap(box.minX, box.minY, box.maxX, box.maxY, bb.minX, bb.minY, bb.maxX, bb.maxY);
  };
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
    for (ProxyId b : g.oversized) {
      if (usable(b)) fn(b);
    }
  }
  // Created or switched on since the last step: not in a grid yet.
  for (ProxyId b : fresh_) {
    if (!inGrid_[b] && usable(b)) fn(b);
  }
}

int PhysicsScene2D::OverlapCircle(Vec2 center, float radius, uint32_t layerMask, std::span<ProxyId> out) const {
  if (!(radius >= 0.0f)) return 0;
  const Aabb box{center.x - radius, center.y - radius, center.x + radius, center.y + radius};
  WorldShape probe;
  probe.x = center.x;
  probe.y = center.y;
  probe.r = radius;
  size_t written = 0;
  QueryBox(box, layerMask, [&](ProxyId b) {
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
  const Aabb box{point.x, point.y, point.x, point.y};
  size_t written = 0;
  QueryBox(box, layerMask, [&](ProxyId b) {
    if (written < out.size() && ContainsPoint(shapes_[b], point.x, point.y)) out[written++] = b;
  });
  return static_cast<int>(written);
}

}  // namespace Engine::Physics
