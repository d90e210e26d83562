/*
 * Holds the proxies in parallel arrays and turns their shapes into begin and end events once per
 * step. A step bins active proxies into one grid per layer, lets separation push crowds apart,
 * then collects touching pairs and compares them with the previous step's sorted contacts. Changes
 * between steps only touch the arrays, except that destroying or switching off a proxy ends its
 * contacts at once. Grid lists may therefore name dead proxies until the next build, and a
 * destroyed slot is not reused before then.
 */
#include "engine/physics/PhysicsScene2D.h"
#include "engine/physics/PhysicsScene2D_internal.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

namespace Engine::Physics {

using Detail::BoxesOverlap;
using Detail::CELL_LIMIT;
using Detail::MAX_CELLS_PER_AXIS;
using Detail::PairKey;

// matrix_ has no initializer, so this call is what gives it defined values.
PhysicsScene2D::PhysicsScene2D() { SetAllLayersCollide(true); }

// Call this before a step or RebuildGrids: the stored cells were computed with the old size, while
// lookups use the new one at once. NaN must be caught first, as clamp would let it through.
void PhysicsScene2D::SetCellSize(float worldUnits) {
  if (!std::isfinite(worldUnits)) worldUnits = 1.0f;
  cellSize_ = std::clamp(worldUnits, 0.05f, 1000.0f);
  invCell_ = 1.0f / cellSize_;
}

// Both rows are written to keep the matrix symmetric, since FindPairs reads only the row of the
// lower layer. Turning off 3 and 5 clears bit 5 of row 3 and bit 3 of row 5. The range check also
// prevents a shift by 32 or more.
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
    // All per-proxy arrays share one index, so a new array must grow here too.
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
  // A reused slot still has the bounds and cell of its former proxy; this flag keeps queries from
  // relying on them before the next build.
  inGrid_[id] = 0;
  owner_[id] = def.owner;
  ownerId_[id] = def.ownerId;
  tag_[id] = def.tag;
  dispX_[id] = dispY_[id] = 0.0f;
  fresh_.push_back(id);
  return id;
}

// Contacts end first, so no stored pair key can name this slot once another proxy takes it. A
// second call finds the id dead and returns, which keeps it from being freed twice.
void PhysicsScene2D::Destroy(ProxyId id) {
  if (!IsLive(id)) return;
  EndContactsOf(id);
  alive_[id] = 0;
  active_[id] = 0;
  owner_[id] = nullptr;
  // The grids still list it until the next build; the slot waits until then.
  freedThisStep_.push_back(id);
}

// Switching off and on again between steps queues an end, then a begin at the next step if the
// pair still touches. A proxy still listed in a grid needs no entry in fresh_.
void PhysicsScene2D::SetActive(ProxyId id, bool active) {
  if (!IsLive(id) || (active_[id] != 0) == active) return;
  if (!active) EndContactsOf(id);
  active_[id] = active ? 1 : 0;
  if (active && !inGrid_[id]) fresh_.push_back(id);
}

// Replaces only the exact shape; the bounds and cell follow at the next build.
void PhysicsScene2D::SetShape(ProxyId id, const WorldShape& shape) {
  if (IsLive(id)) shapes_[id] = shape;
}

// Ends no contacts itself: if the new layer no longer meets the partner's, the next FindPairs
// misses the pair and ends it.
void PhysicsScene2D::SetLayer(ProxyId id, int layer) {
  if (IsLive(id)) layer_[id] = static_cast<uint8_t>(std::clamp(layer, 0, LAYER_COUNT - 1));
}

void PhysicsScene2D::SetTrigger(ProxyId id, bool trigger) {
  if (IsLive(id)) trigger_[id] = trigger ? 1 : 0;
}

void PhysicsScene2D::EmitEnd(uint64_t key) {
  const auto a = static_cast<ProxyId>(key >> 32);
  const auto b = static_cast<ProxyId>(key & 0xffffffffu);
  // Owner ids and tags are copied now, so the event keeps its data even after the slot is reused.
  events_.push_back({a, b, ownerId_[a], ownerId_[b], tag_[a], tag_[b], false});
}

// Compacts in place and keeps the order of the survivors, because IsTouching and the merges in
// FindPairs need contacts_ sorted.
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
    // Extents of the upright box around a turned one; fabs keeps them positive for any sign. With
    // hx 2, hy 1, c 0 and s 1 this gives ex 1 and ey 2.
    ex = s.hx * std::fabs(s.c) + s.hy * std::fabs(s.s);
    ey = s.hx * std::fabs(s.s) + s.hy * std::fabs(s.c);
  }
  return {s.x - ex - margin, s.y - ey - margin, s.x + ex + margin, s.y + ey + margin};
}

int32_t PhysicsScene2D::CellOf(float v) const {
  // Floor, not a plain cast, so that -0.3 at cell size 0.5 lands in cell -1 rather than 0. The
  // limits apply before the cast, which is undefined for floats outside int range.
  const float c = std::floor(v * invCell_);
  if (!(c > -CELL_LIMIT)) return -CELL_LIMIT;  // also NaN
  if (c > CELL_LIMIT) return CELL_LIMIT;
  return static_cast<int32_t>(c);
}


uint32_t PhysicsScene2D::Bucket(int32_t cx, int32_t cy, uint32_t mask) const {
  // Neighbouring cells must not share buckets: mix both coordinates fully.
  uint32_t h = static_cast<uint32_t>(cx) * 0x9E3779B1u ^ (static_cast<uint32_t>(cy) + 0x7F4A7C15u) * 0x85EBCA77u;
  // The mask keeps only low bits, so the shifts fold high bits down into them. Different cells can
  // still share a bucket, so readers compare the stored cell as well.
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
  // The lists naming these ids are about to be rebuilt, so the slots can be handed out again.
  for (ProxyId id : freedThisStep_) freeIds_.push_back(id);
  freedThisStep_.clear();
  fresh_.clear();
  // Clearing just the layers used last time is enough, as the others are already empty; the
  // vectors keep their capacity.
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
      // Lets SetActive see that this proxy must go into fresh_ when switched on later.
      inGrid_[id] = 0;
      continue;
    }
    const int layer = layer_[id];
    // Separation moves a proxy by up to maxPush after this build; the margin keeps its bounds
    // valid for FindPairs and queries.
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
    // Items are filed under their centre cell alone, so searches widen by this to catch a large
    // neighbour centred outside the box.
    g.reach = std::max(g.reach, std::max(fat.maxX - fat.minX, fat.maxY - fat.minY) * 0.5f);
    cellX_[id] = CellOf(shapes_[id].x);
    cellY_[id] = CellOf(shapes_[id].y);
  }

  for (uint32_t layers = usedLayers_; layers != 0; layers &= layers - 1) {
    LayerGrid& g = grids_[std::countr_zero(layers)];
    // Bucket needs a power of two for its mask: 100 members give 128 buckets and mask 127, on
    // average less than one member per bucket.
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
    // Counts were stored one place ahead, so the running sum turns them into first indices: counts
    // 2, 0, 3 become starts 0, 2, 2, 5.
    for (uint32_t b = 0; b < size; ++b) g.start[b + 1] += g.start[b];
    g.items.resize(total);
    g.itemCellX.resize(total);
    g.itemCellY.resize(total);
    // Filling advances a copy, leaving start intact for lookups. Members were added by rising id,
    // so each bucket keeps that order.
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

// ---------------------------------------------------------------- step

void PhysicsScene2D::Step() {
  // Separation reads the fresh grids, and pairs are tested last so that contacts reflect the
  // pushed positions.
  BuildGrids();
  Separate();
  FindPairs();
}

void PhysicsScene2D::FindPairs() {
  found_.clear();
  stats_.candidateTests = 0;
  auto test = [&](ProxyId a, ProxyId b) {
    // Cheapest rejections come first; candidateTests counts only pairs that reach the exact test.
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
      // Within one layer both proxies find each other, so b > a drops the mirrored pair and the
      // proxy itself.
      if (!sameLayer || b > a) test(a, b);
      return true;
    });
    // Within one layer an oversized member already walks all the others, so testing it here would
    // repeat the pair.
    if (!sameLayer) {
      for (ProxyId b : grid.oversized) test(a, b);
    }
  };

  for (uint32_t la_bits = usedLayers_; la_bits != 0; la_bits &= la_bits - 1) {
    const int la = std::countr_zero(la_bits);
    // Taking only layers from la upward visits each layer pair once: for la 3 the mask clears bits
    // 0 to 2.
    const uint32_t partners = matrix_[la] & usedLayers_ & ~((1u << la) - 1u);  // lb >= la
    for (uint32_t lb_bits = partners; lb_bits != 0; lb_bits &= lb_bits - 1) {
      const int lb = std::countr_zero(lb_bits);
      if (la == lb) {
        const LayerGrid& g = grids_[la];
        for (ProxyId a : g.members) walk(a, g, true);
        continue;
      }
      // Either side may walk, since PairKey orders the ids and yields the same key.
      const bool aSmaller = grids_[la].members.size() <= grids_[lb].members.size();
      const LayerGrid& walker = aSmaller ? grids_[la] : grids_[lb];
      const LayerGrid& other = aSmaller ? grids_[lb] : grids_[la];
      for (ProxyId a : walker.members) walk(a, other, false);
    }
  }
  // Both merges below need sorted keys without repeats; a repeated new key would raise two begins.
  std::sort(found_.begin(), found_.end());
  found_.erase(std::unique(found_.begin(), found_.end()), found_.end());

  // Ends first, then begins, each in pair order: the same input gives the same calls.
  size_t i = 0, j = 0;
  // Walks both sorted lists together; a key only in contacts_ has ended. With old pairs {A, B} and
  // found {B, C}, this loop ends A and the next begins C.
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
  // The found pairs become the current contacts, and the old buffer is kept for reuse by the next
  // step.
  contacts_.swap(found_);
  stats_.contacts = static_cast<uint32_t>(contacts_.size());
  // Includes switched-off proxies, which keep their slots. Destroyed ones are not counted, as this
  // step's build moved them to freeIds_.
  stats_.proxies = static_cast<uint32_t>(alive_.size() - freeIds_.size());
}

}  // namespace Engine::Physics
