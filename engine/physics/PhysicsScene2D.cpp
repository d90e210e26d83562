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
constexpr int MAX_CELLS = MAX_CELLS_PER_AXIS * MAX_CELLS_PER_AXIS;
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
    pushes_.push_back(0);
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

PhysicsScene2D::CellRange PhysicsScene2D::Cells(const Aabb& box) const {
  return {CellOf(box.minX), CellOf(box.minY), CellOf(box.maxX), CellOf(box.maxY)};
}

uint32_t PhysicsScene2D::Bucket(int32_t cx, int32_t cy, uint32_t mask) const {
  const uint32_t h = (static_cast<uint32_t>(cx) * 73856093u) ^ (static_cast<uint32_t>(cy) * 19349663u);
  return h & mask;
}

namespace {
bool IsOversized(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  return x1 - x0 >= MAX_CELLS_PER_AXIS || y1 - y0 >= MAX_CELLS_PER_AXIS;
}
}  // namespace

void PhysicsScene2D::BuildGrids() {
  for (ProxyId id : freedThisStep_) freeIds_.push_back(id);
  freedThisStep_.clear();
  fresh_.clear();
  for (uint32_t layers = usedLayers_; layers != 0; layers &= layers - 1) {
    LayerGrid& g = grids_[std::countr_zero(layers)];
    g.members.clear();
    g.items.clear();
    g.oversized.clear();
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
    bounds_[id] = BoundsOf(shapes_[id], margin);
    inGrid_[id] = 1;
    grids_[layer].members.push_back(id);
    usedLayers_ |= 1u << layer;
  }

  uint32_t buckets[MAX_CELLS];
  for (uint32_t layers = usedLayers_; layers != 0; layers &= layers - 1) {
    LayerGrid& g = grids_[std::countr_zero(layers)];
    const uint32_t size = std::bit_ceil(std::max<uint32_t>(16u, static_cast<uint32_t>(g.members.size()) * 2u));
    g.bucketMask = size - 1;
    g.start.assign(size + 1, 0u);
    // A proxy covering two cells that share a bucket is listed there once.
    auto uniqueBuckets = [&](ProxyId id) -> int {
      const CellRange r = Cells(bounds_[id]);
      int count = 0;
      for (int32_t cy = r.y0; cy <= r.y1; ++cy) {
        for (int32_t cx = r.x0; cx <= r.x1; ++cx) {
          const uint32_t b = Bucket(cx, cy, g.bucketMask);
          if (std::find(buckets, buckets + count, b) == buckets + count) buckets[count++] = b;
        }
      }
      return count;
    };
    size_t total = 0;
    for (ProxyId id : g.members) {
      const CellRange r = Cells(bounds_[id]);
      if (IsOversized(r.x0, r.y0, r.x1, r.y1)) {
        g.oversized.push_back(id);
        continue;
      }
      const int count = uniqueBuckets(id);
      for (int i = 0; i < count; ++i) ++g.start[buckets[i] + 1];
      total += static_cast<size_t>(count);
    }
    for (uint32_t b = 0; b < size; ++b) g.start[b + 1] += g.start[b];
    g.items.resize(total);
    cursor_.assign(g.start.begin(), g.start.end() - 1);
    for (ProxyId id : g.members) {
      const CellRange r = Cells(bounds_[id]);
      if (IsOversized(r.x0, r.y0, r.x1, r.y1)) continue;
      const int count = uniqueBuckets(id);
      for (int i = 0; i < count; ++i) g.items[cursor_[buckets[i]]++] = id;
    }
  }
}

// ---------------------------------------------------------------- step

void PhysicsScene2D::Step() {
  BuildGrids();
  Separate();
  FindPairs();
}

void PhysicsScene2D::Separate() {
  moved_.clear();
  stats_.separatedPairs = 0;
  const uint32_t layers = separatedLayers_ & usedLayers_;
  if (layers == 0) return;
  const float scale = separation_.radiusScale;
  const float strength = std::clamp(separation_.strength, 0.0f, 1.0f) * 0.5f;
  const int cap = std::max(0, separation_.maxNeighbours);
  auto radiusOf = [&](ProxyId id) {
    const WorldShape& s = shapes_[id];
    return (s.kind == ShapeKind::Circle ? s.r : std::max(s.hx, s.hy)) * scale;
  };
  for (uint32_t rest = layers; rest != 0; rest &= rest - 1) {
    const LayerGrid& g = grids_[std::countr_zero(rest)];
    for (ProxyId id : g.members) {
      dispX_[id] = dispY_[id] = 0.0f;
      pushes_[id] = 0;
    }
    for (ProxyId a : g.members) {
      if (pushes_[a] >= cap) continue;
      const Aabb& ba = bounds_[a];
      const CellRange r = Cells(ba);
      if (IsOversized(r.x0, r.y0, r.x1, r.y1)) continue;
      const float ax = shapes_[a].x, ay = shapes_[a].y, ar = radiusOf(a);
      for (int32_t cy = r.y0; cy <= r.y1 && pushes_[a] < cap; ++cy) {
        for (int32_t cx = r.x0; cx <= r.x1 && pushes_[a] < cap; ++cx) {
          const uint32_t bucket = Bucket(cx, cy, g.bucketMask);
          for (uint32_t i = g.start[bucket]; i < g.start[bucket + 1]; ++i) {
            const ProxyId b = g.items[i];
            if (b <= a || pushes_[b] >= cap) continue;
            const Aabb& bb = bounds_[b];
            if (CellOf(std::max(ba.minX, bb.minX)) != cx || CellOf(std::max(ba.minY, bb.minY)) != cy) continue;
            const float dx = shapes_[b].x - ax, dy = shapes_[b].y - ay, rr = ar + radiusOf(b);
            const float d2 = dx * dx + dy * dy;
            if (d2 >= rr * rr) continue;
            float nx, ny, d;
            if (d2 > 1e-12f) {
              d = std::sqrt(d2);
              nx = dx / d;
              ny = dy / d;
            } else {
              // Two at the same point: split them along a direction fixed by their ids.
              const float angle = static_cast<float>(a * 2654435761u % 6283u) * 0.001f;
              nx = std::cos(angle);
              ny = std::sin(angle);
              d = 0.0f;
            }
            const float push = (rr - d) * strength;
            dispX_[a] -= nx * push;
            dispY_[a] -= ny * push;
            dispX_[b] += nx * push;
            dispY_[b] += ny * push;
            ++pushes_[a];
            ++pushes_[b];
            ++stats_.separatedPairs;
            if (pushes_[a] >= cap) break;
          }
        }
      }
    }
    const float maxPush = separation_.maxPush;
    for (ProxyId id : g.members) {
      float dx = dispX_[id], dy = dispY_[id];
      if (dx == 0.0f && dy == 0.0f) continue;
      const float m2 = dx * dx + dy * dy;
      if (m2 > maxPush * maxPush) {
        const float k = maxPush / std::sqrt(m2);
        dx *= k;
        dy *= k;
        dispX_[id] = dx;
        dispY_[id] = dy;
      }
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
  // Walks `a` over the cells of `grid`; `sameLayer` keeps each pair once.
  auto walk = [&](ProxyId a, const LayerGrid& grid, bool sameLayer) {
    const Aabb& ba = bounds_[a];
    const CellRange r = Cells(ba);
    if (IsOversized(r.x0, r.y0, r.x1, r.y1)) {
      for (ProxyId b : grid.members) {
        if (b == a) continue;
        // Two oversized proxies of one layer meet once, from the lower id.
        if (sameLayer && b < a) {
          const CellRange rb = Cells(bounds_[b]);
          if (IsOversized(rb.x0, rb.y0, rb.x1, rb.y1)) continue;
        }
        test(a, b);
      }
      return;
    }
    for (int32_t cy = r.y0; cy <= r.y1; ++cy) {
      for (int32_t cx = r.x0; cx <= r.x1; ++cx) {
        const uint32_t bucket = Bucket(cx, cy, grid.bucketMask);
        for (uint32_t i = grid.start[bucket]; i < grid.start[bucket + 1]; ++i) {
          const ProxyId b = grid.items[i];
          if (sameLayer && b <= a) continue;
          const Aabb& bb = bounds_[b];
          // The pair belongs to the cell holding the low corner of the two boxes' overlap.
          if (CellOf(std::max(ba.minX, bb.minX)) != cx || CellOf(std::max(ba.minY, bb.minY)) != cy) continue;
          test(a, b);
        }
      }
    }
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
  const CellRange r = Cells(box);
  const bool wide = IsOversized(r.x0, r.y0, r.x1, r.y1);
  auto usable = [&](ProxyId b) { return alive_[b] && active_[b] && ((layerMask >> layer_[b]) & 1u); };
  for (uint32_t layers = usedLayers_ & layerMask; layers != 0; layers &= layers - 1) {
    const LayerGrid& g = grids_[std::countr_zero(layers)];
    if (wide) {
      for (ProxyId b : g.members) {
        const Aabb& bb = bounds_[b];
        if (usable(b) && BoxesOverlap(box.minX, box.minY, box.maxX, box.maxY, bb.minX, bb.minY, bb.maxX, bb.maxY)) {
          fn(b);
        }
      }
      continue;
    }
    for (int32_t cy = r.y0; cy <= r.y1; ++cy) {
      for (int32_t cx = r.x0; cx <= r.x1; ++cx) {
        const uint32_t bucket = Bucket(cx, cy, g.bucketMask);
        for (uint32_t i = g.start[bucket]; i < g.start[bucket + 1]; ++i) {
          const ProxyId b = g.items[i];
          const Aabb& bb = bounds_[b];
          if (!BoxesOverlap(box.minX, box.minY, box.maxX, box.maxY, bb.minX, bb.minY, bb.maxX, bb.maxY)) continue;
          if (CellOf(std::max(box.minX, bb.minX)) != cx || CellOf(std::max(box.minY, bb.minY)) != cy) continue;
          if (usable(b)) fn(b);
        }
      }
    }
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
