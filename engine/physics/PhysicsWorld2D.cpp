/*
 * Ties the components of one world to its proxy scene. Colliders register to get a proxy and
 * bodies are listed for integration; Step then moves the bodies, copies collider shapes into the
 * scene, runs it, writes displacements back to the transforms and dispatches the contact events.
 * Events are delivered by object id, resolved again at that moment, so an object gone by then is
 * skipped. The dispatching_ flag keeps the step's dispatch and the early flush for dying colliders
 * from nesting. Queries collect proxy ids in a shared scratch buffer and return the colliders that
 * own them.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSettings2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

// An object goes away with any object above it.
bool ObjectBeingDestroyed(const GameObject& o) {
  for (const Transform* t = &o.GetTransform(); t != nullptr; t = t->Parent()) {
    if (t->GetGameObject().IsDestroying()) return true;
  }
  return false;
}

bool IsBeingDestroyed(const Component& c) { return c.IsDestroying() || ObjectBeingDestroyed(c.GetGameObject()); }

// An index of SIZE_MAX means "not listed", so adding an item twice leaves one entry.
template <class T>
void AddToRegistry(std::vector<T*>& list, T& item, size_t& index) {
  if (index != SIZE_MAX) return;
  index = list.size();
  list.push_back(&item);
}

// Swap-remove; `indexOf` reaches the moved item's stored index.
template <class T, class IndexOf>
void RemoveFromRegistry(std::vector<T*>& list, T& item, size_t& index, IndexOf&& indexOf) {
  // The stored index must really lead to this item; an unlisted item, or one held by another
  // world's list, is left alone.
  if (index == SIZE_MAX || index >= list.size() || list[index] != &item) return;
  T* moved = list.back();
  list[index] = moved;
  // Removing A from [A, B, C] gives [C, B] with C's index now 0, so list order is not stable. When
  // the item is itself the last one, this writes its own index, which is why SIZE_MAX is stored
  // afterwards.
  indexOf(*moved) = index;
  list.pop_back();
  index = SIZE_MAX;
}

// Null both for an id that no longer resolves and for an object that is not a collider.
Collider2D* ResolveCollider(ObjectId id) { return dynamic_cast<Collider2D*>(ObjectRegistry::Resolve(id)); }

}  // namespace

PhysicsWorld2D::PhysicsWorld2D() { layerNames_[0] = "Default"; }

PhysicsWorld2D& PhysicsWorld2D::For(World& world) { return world.Services().GetOrAdd<PhysicsWorld2D>(); }

PhysicsWorld2D* PhysicsWorld2D::Of(const Component& component) {
  World* world = component.GetWorld();
  return world != nullptr ? &For(*world) : nullptr;
}

PhysicsWorld2D& PhysicsWorld2D::Current() {
  if (World* world = World::Current()) return For(*world);
  // No collider registers here (a collider always has a world); resetting
  // it drops only what an earlier call without a world set on it in vain.
  Log::Write(LogLevel::Warning, "physics.no_world", "a physics call was made with no world alive; it has no effect");
  // Static, because the caller receives a reference that must outlive this call.
  static PhysicsWorld2D standIn;
  standIn.ResetSettings();
  standIn.ClearEvents();
  return standIn;
}

// ---------------------------------------------------------------- layers

int PhysicsWorld2D::NameToLayer(std::string_view name) const {
  // Unused layers have empty names, so without this check an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  for (int i = 0; i < Physics::LAYER_COUNT; ++i) {
    if (layerNames_[i] == name) return i;
  }
  int number = -1;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  // The whole text must be a number in range: "7" gives 7, while "7x" and "-1" give -1. Names are
  // tried first, so a layer actually named "7" wins over the number.
  if (error == std::errc() && end == name.data() + name.size() && number >= 0 && number < Physics::LAYER_COUNT) {
    return number;
  }
  return -1;
}

// The view points into layerNames_, so it should not be kept across a settings change. An empty
// result means either an unnamed layer or one out of range.
std::string_view PhysicsWorld2D::LayerToName(int layer) const {
  if (layer < 0 || layer >= Physics::LAYER_COUNT) return {};
  return layerNames_[layer];
}

// One bit per layer: names on layers 0 and 6 give 1 + 64 = 65. Unknown names add no bit, so a list
// of only unknown names gives 0, a mask with no layers.
uint32_t PhysicsWorld2D::GetMask(std::initializer_list<std::string_view> names) const {
  uint32_t mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Write(LogLevel::Warning, "physics.unknown_layer", "no physics layer is named '" + std::string(name) + "'");
      continue;
    }
    mask |= 1u << layer;
  }
  return mask;
}

// Changes settings only; the lists of colliders and bodies stay as they are.
void PhysicsWorld2D::ResetSettings() {
  for (std::string& name : layerNames_) name.clear();
  layerNames_[0] = "Default";
  scene_.SetAllLayersCollide(true);
  for (int i = 0; i < Physics::LAYER_COUNT; ++i) scene_.SetSeparation(i, false);
  scene_.SetCellSize(1.0f);
  scene_.Separation() = {};
}

// Starts from the defaults so nothing lingers from settings applied before. The layer names must
// be stored before the collision and separation entries, which are looked up by those names.
void PhysicsWorld2D::ApplySettings(const PhysicsSettings2D& settings, std::string_view file) {
  ResetSettings();
  const std::string where(file);
  if (settings.layers.size() > static_cast<size_t>(Physics::LAYER_COUNT)) {
    Log::Write(LogLevel::Warning, "physics.too_many_layers",
               where + ": " + std::to_string(settings.layers.size()) + " layers named; only the first 32 are used");
  }
  for (size_t i = 0; i < settings.layers.size() && i < static_cast<size_t>(Physics::LAYER_COUNT); ++i) {
    layerNames_[i] = settings.layers[i];
  }
  // Written as a negated comparison so that NaN is refused along with zero and negative sizes; the
  // size of 1 from the reset then stays.
  if (!(settings.cellSize > 0.0f)) {
    Log::Write(LogLevel::Warning, "physics.bad_cell_size",
               where + ": cellSize " + std::to_string(settings.cellSize) + " must be positive; using 1");
  } else {
    scene_.SetCellSize(settings.cellSize);
  }
  auto layerOf = [&](const std::string& name) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Write(LogLevel::Warning, "physics.unknown_layer",
                 where + ": no physics layer is named '" + name + "'; the entry is skipped");
    }
    return layer;
  };
  if (!settings.collisions.empty()) {
    // The first entry turns the matrix from "all meet" into "only listed pairs meet". If every
    // entry names an unknown layer, no layers meet at all.
    scene_.SetAllLayersCollide(false);
    for (const LayerPairDef& pair : settings.collisions) {
      const int a = layerOf(pair.a), b = layerOf(pair.b);
      if (a >= 0 && b >= 0) scene_.SetLayerCollision(a, b, true);
    }
  }
  for (const std::string& name : settings.separatedLayers) {
    const int layer = layerOf(name);
    if (layer >= 0) scene_.SetSeparation(layer, true);
  }
  Physics::SeparationParams& sep = scene_.Separation();
  // Out-of-range values are pulled in without a warning: a strength of 1.5 becomes 1, a radius
  // scale of 0 becomes 1, a negative push becomes 0 and 100 neighbours become 64.
  sep.strength = std::clamp(settings.separationStrength, 0.0f, 1.0f);
  sep.radiusScale = settings.separationRadiusScale > 0.0f ? settings.separationRadiusScale : 1.0f;
  sep.maxPush = settings.separationMaxPush >= 0.0f ? settings.separationMaxPush : 0.0f;
  sep.maxNeighbours = std::clamp(settings.separationMaxNeighbours, 0, 64);
  sep.maxCandidates = std::clamp(settings.separationMaxCandidates, 0, 254);
}

// ---------------------------------------------------------------- registration

void PhysicsWorld2D::Register(Collider2D& c) {
  // Holding a proxy is the mark of being registered, so a repeated call changes nothing.
  if (c.proxy_ != Physics::NO_PROXY) return;
  c.body_ = c.GetGameObject().GetComponentInParent<Rigidbody2D>();
  const Rigidbody2D* body = c.body_.Get();
  Physics::ProxyDef def;
  def.shape = c.ComputeWorldShape();
  def.layer = c.GetGameObject().Layer();
  def.trigger = c.isTrigger;
  // The same condition as in RefreshBody; the two must agree, or a collider enabled under a
  // switched-off body would make contacts. A collider with no body is active.
  def.active = body == nullptr || (body->simulated && body->IsActiveAndEnabled());
  def.owner = &c;
  def.ownerId = c.GetObjectId();
  c.proxy_ = scene_.Create(def);
  c.physics_ = this;
  AddToRegistry(colliders_, c, c.registryIndex_);
}

void PhysicsWorld2D::Unregister(Collider2D& c) {
  // Its proxy id means something only in the scene that made it.
  if (c.proxy_ == Physics::NO_PROXY || c.physics_ != this) return;
  scene_.Destroy(c.proxy_);
  c.proxy_ = Physics::NO_PROXY;
  RemoveFromRegistry(colliders_, c, c.registryIndex_, [](Collider2D& m) -> size_t& { return m.registryIndex_; });
  // Its object is going away: its exits cannot wait for the next step.
  if (IsBeingDestroyed(c)) FlushEventsOf(c);
}

// Delivers the waiting events of one collider at once, while its id still resolves, and keeps the
// others in order. During a dispatch it leaves them queued, which also protects flushScratch_ from
// being refilled while it is being walked.
void PhysicsWorld2D::FlushEventsOf(Collider2D& c) {
  if (dispatching_) return;
  const ObjectId id = c.GetObjectId();
  auto& events = scene_.Events();
  std::vector<Physics::ContactEvent>& mine = flushScratch_;
  mine.clear();
  auto out = events.begin();
  for (auto it = events.begin(); it != events.end(); ++it) {
    if (it->ownerA == id || it->ownerB == id) {
      mine.push_back(*it);
    } else {
      *out++ = *it;
    }
  }
  events.erase(out, events.end());
  if (mine.empty()) return;
  dispatching_ = true;
  // Deliver may queue new events; they stay in the scene's list for the next dispatch.
  for (size_t i = 0; i < mine.size(); ++i) Deliver(mine[i]);
  mine.clear();
  dispatching_ = false;
}

void PhysicsWorld2D::AddBody(Rigidbody2D& body) {
  body.physics_ = this;
  AddToRegistry(bodies_, body, body.registryIndex_);
}
void PhysicsWorld2D::RemoveBody(Rigidbody2D& body) {
  RemoveFromRegistry(bodies_, body, body.registryIndex_, [](Rigidbody2D& m) -> size_t& { return m.registryIndex_; });
}

// Brings the colliders below in line with the body's state. Switching off leaves body_ as it was,
// since that link tells which colliders to deactivate; colliders held by another body are
// untouched.
void PhysicsWorld2D::RefreshBody(Rigidbody2D& body) {
  const bool on = body.simulated && body.IsActiveAndEnabled();
  // Colliders below the body belong to it unless a nearer body holds them; a
  // body added after its colliders picks them up here.
  std::vector<Collider2D*>& below = bodyScratch_;
  below.clear();
  body.GetGameObject().GetComponentsInChildren(below);
  for (Collider2D* c : below) {
    if (on) c->body_ = c->GetGameObject().GetComponentInParent<Rigidbody2D>();
    if (c->proxy_ != Physics::NO_PROXY && c->body_.Get() == &body) scene_.SetActive(c->proxy_, on);
  }
  below.clear();
}


// ---------------------------------------------------------------- step

void PhysicsWorld2D::SyncShapes() {
  // Shapes and layers are pulled afresh from every listed collider, so a moved object or changed
  // layer needs no notice of its own.
  for (Collider2D* c : colliders_) {
    scene_.SetShape(c->proxy_, c->ComputeWorldShape());
    scene_.SetLayer(c->proxy_, c->GetGameObject().Layer());
  }
}

void PhysicsWorld2D::SyncTransforms() {
  SyncShapes();
  // A step without dispatch would lose events; only the shapes and grids are refreshed.
  scene_.RebuildGrids();
}

void PhysicsWorld2D::Step(float dt) {
  // Bodies may be switched off or removed by nothing here, so a plain index walk is safe.
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->Integrate(dt);
  // Must follow the integration, or contacts would be tested at the positions of the step before.
  SyncShapes();
  scene_.Step();
  for (Physics::ProxyId id : scene_.Moved()) {
    Collider2D* owner = scene_.Owner(id);
    if (owner == nullptr) continue;
    Transform& t = owner->GetTransform();
    const Vec2 d = scene_.Displacement(id);
    const Vec3 p = t.Position();
    // Adds the displacement to x and y only, so depth is kept. It happens before Dispatch, so
    // callbacks see the final positions.
    t.SetPosition({p.x + d.x, p.y + d.y, p.z});
  }
  Dispatch();
}

void PhysicsWorld2D::Dispatch() {
  if (dispatching_) return;
  dispatching_ = true;
  auto& events = scene_.Events();
  // Callbacks may append events (a disabled collider's exits): they are delivered in this pass.
  for (size_t i = 0; i < events.size(); ++i) {
    // A copy, since a callback that appends events can reallocate the list and leave a reference
    // dangling.
    const Physics::ContactEvent event = events[i];
    Deliver(event);
  }
  events.clear();
  dispatching_ = false;
}

// Tells both sides, each with the other's collider. A side whose object is inactive or being
// destroyed hears nothing, yet the other side is still told as long as both colliders resolve.
void PhysicsWorld2D::Deliver(const Physics::ContactEvent& event) {
  for (int side = 0; side < 2; ++side) {
    const ObjectId receiverId = side == 0 ? event.ownerA : event.ownerB;
    const ObjectId otherId = side == 0 ? event.ownerB : event.ownerA;
    Collider2D* receiver = ResolveCollider(receiverId);
    Collider2D* other = ResolveCollider(otherId);
    if (receiver == nullptr || other == nullptr) continue;
    GameObject& object = receiver->GetGameObject();
    if (!object.ActiveInHierarchy() || ObjectBeingDestroyed(object)) continue;
    const size_t base = receivers_.size();
    for (const auto& component : object.Components()) {
      // Ids are gathered before any callback runs, because a callback may add or remove components
      // and upset a walk over them.
      if ((component->GetType().callbacks & CALLBACK_TRIGGERS) != 0) receivers_.push_back(component->GetObjectId());
    }
    for (size_t i = base; i < receivers_.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(ObjectRegistry::Resolve(receivers_[i]));
      // Resolved again for each receiver, as the callback before may have destroyed the other
      // collider.
      other = ResolveCollider(otherId);
      if (b == nullptr || other == nullptr || !b->IsActiveAndEnabled() || IsBeingDestroyed(*b)) continue;
      if (event.begin) {
        b->OnTriggerEnter2D(*other);
      } else {
        b->OnTriggerExit2D(*other);
      }
    }
    receivers_.resize(base);
  }
}

// ---------------------------------------------------------------- queries

template <class Query>
int PhysicsWorld2D::CollectColliders(std::span<Collider2D*> results, Query&& query) {
  // The scratch buffer only grows, but the query sees just as many slots as the caller has room
  // for. Proxies without an owner are dropped, so fewer colliders than ids may come back.
  if (queryScratch_.size() < results.size()) queryScratch_.resize(results.size());
  const int n = query(std::span<Physics::ProxyId>(queryScratch_.data(), results.size()));
  int written = 0;
  for (int i = 0; i < n; ++i) {
    if (Collider2D* c = scene_.Owner(queryScratch_[static_cast<size_t>(i)])) results[static_cast<size_t>(written++)] = c;
  }
  return written;
}

int PhysicsWorld2D::OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> results, uint32_t layerMask) {
  return CollectColliders(results, [&](std::span<Physics::ProxyId> ids) {
    return scene_.OverlapCircle(center, radius, layerMask, ids);
  });
}

void PhysicsWorld2D::OverlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& out, uint32_t layerMask) {
  out.clear();
  size_t room = std::max<size_t>(out.capacity(), 64);
  for (;;) {
    out.resize(room);
    const int n = OverlapCircle(center, radius, std::span<Collider2D*>(out.data(), out.size()), layerMask);
    // A completely full buffer may have been cut short, so only a result with room to spare is
    // accepted. With 100 hits, a buffer of 64 fills up and the next try with 128 returns 100.
    if (static_cast<size_t>(n) < room) {
      out.resize(static_cast<size_t>(n));
      return;
    }
    room *= 2;
  }
}

int PhysicsWorld2D::OverlapPoint(Vec2 point, std::span<Collider2D*> results, uint32_t layerMask) {
  return CollectColliders(results, [&](std::span<Physics::ProxyId> ids) {
    return scene_.OverlapPoint(point, layerMask, ids);
  });
}

int PhysicsWorld2D::OverlapArea(Vec2 cornerA, Vec2 cornerB, std::span<Collider2D*> results, uint32_t layerMask) {
  // The corners may come in any order: (3, 1) and (1, 4) give min (1, 1) and max (3, 4).
  const Vec2 min{std::min(cornerA.x, cornerB.x), std::min(cornerA.y, cornerB.y)};
  const Vec2 max{std::max(cornerA.x, cornerB.x), std::max(cornerA.y, cornerB.y)};
  return CollectColliders(results, [&](std::span<Physics::ProxyId> ids) {
    return scene_.OverlapBox(min, max, layerMask, ids);
  });
}

}  // namespace Engine
