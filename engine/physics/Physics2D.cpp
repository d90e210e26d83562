#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSettings2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {
namespace {

struct State {
  Physics::PhysicsScene2D scene;
  std::string layerNames[Physics::LAYER_COUNT];
  std::vector<Collider2D*> colliders;
  std::vector<Rigidbody2D*> bodies;
  std::vector<Physics::ProxyId> queryScratch;
  std::vector<ObjectId> receivers;  // behaviours of one delivery, a stack for re-entrant calls
  std::vector<Physics::ContactEvent> flushScratch;
  std::vector<Collider2D*> bodyScratch;
  bool dispatching = false;
  State() { layerNames[0] = "Default"; }
};

State& S() {
  static State state;
  return state;
}

// An object goes away with any object above it.
bool ObjectBeingDestroyed(const GameObject& o) {
  for (const Transform* t = &o.GetTransform(); t != nullptr; t = t->Parent()) {
    if (t->GetGameObject().IsDestroying()) return true;
  }
  return false;
}

bool IsBeingDestroyed(const Component& c) { return c.IsDestroying() || ObjectBeingDestroyed(c.GetGameObject()); }

template <class T>
void AddToRegistry(std::vector<T*>& list, T& item, size_t& index) {
  if (index != SIZE_MAX) return;
  index = list.size();
  list.push_back(&item);
}

// Swap-remove; `indexOf` reaches the moved item's stored index.
template <class T, class IndexOf>
void RemoveFromRegistry(std::vector<T*>& list, T& item, size_t& index, IndexOf&& indexOf) {
  if (index == SIZE_MAX || index >= list.size() || list[index] != &item) return;
  T* moved = list.back();
  list[index] = moved;
  indexOf(*moved) = index;
  list.pop_back();
  index = SIZE_MAX;
}

Collider2D* ResolveCollider(ObjectId id) { return dynamic_cast<Collider2D*>(ObjectRegistry::Resolve(id)); }

}  // namespace

Physics::PhysicsScene2D& Physics2D::Scene() { return S().scene; }
const Physics::SceneStats& Physics2D::Stats() { return S().scene.Stats(); }

// ---------------------------------------------------------------- layers

int Physics2D::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 0; i < Physics::LAYER_COUNT; ++i) {
    if (S().layerNames[i] == name) return i;
  }
  int number = -1;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (error == std::errc() && end == name.data() + name.size() && number >= 0 && number < Physics::LAYER_COUNT) {
    return number;
  }
  return -1;
}

std::string_view Physics2D::LayerToName(int layer) {
  if (layer < 0 || layer >= Physics::LAYER_COUNT) return {};
  return S().layerNames[layer];
}

uint32_t Physics2D::GetMask(std::initializer_list<std::string_view> names) {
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

void Physics2D::SetLayerCollision(int a, int b, bool collide) { S().scene.SetLayerCollision(a, b, collide); }
bool Physics2D::GetLayerCollision(int a, int b) { return S().scene.GetLayerCollision(a, b); }
void Physics2D::SetSeparation(int layer, bool separate) { S().scene.SetSeparation(layer, separate); }

void Physics2D::ResetSettings() {
  State& s = S();
  for (std::string& name : s.layerNames) name.clear();
  s.layerNames[0] = "Default";
  s.scene.SetAllLayersCollide(true);
  for (int i = 0; i < Physics::LAYER_COUNT; ++i) s.scene.SetSeparation(i, false);
  s.scene.SetCellSize(1.0f);
  s.scene.Separation() = {};
}

void Physics2D::ApplySettings(const PhysicsSettings2D& settings, std::string_view file) {
  ResetSettings();
  State& s = S();
  const std::string where(file);
  if (settings.layers.size() > static_cast<size_t>(Physics::LAYER_COUNT)) {
    Log::Write(LogLevel::Warning, "physics.too_many_layers",
               where + ": " + std::to_string(settings.layers.size()) + " layers named; only the first 32 are used");
  }
  for (size_t i = 0; i < settings.layers.size() && i < static_cast<size_t>(Physics::LAYER_COUNT); ++i) {
    s.layerNames[i] = settings.layers[i];
  }
  if (!(settings.cellSize > 0.0f)) {
    Log::Write(LogLevel::Warning, "physics.bad_cell_size",
               where + ": cellSize " + std::to_string(settings.cellSize) + " must be positive; using 1");
  } else {
    s.scene.SetCellSize(settings.cellSize);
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
    s.scene.SetAllLayersCollide(false);
    for (const LayerPairDef& pair : settings.collisions) {
      const int a = layerOf(pair.a), b = layerOf(pair.b);
      if (a >= 0 && b >= 0) s.scene.SetLayerCollision(a, b, true);
    }
  }
  for (const std::string& name : settings.separatedLayers) {
    const int layer = layerOf(name);
    if (layer >= 0) s.scene.SetSeparation(layer, true);
  }
  Physics::SeparationParams& sep = s.scene.Separation();
  sep.strength = std::clamp(settings.separationStrength, 0.0f, 1.0f);
  sep.radiusScale = settings.separationRadiusScale > 0.0f ? settings.separationRadiusScale : 1.0f;
  sep.maxPush = settings.separationMaxPush >= 0.0f ? settings.separationMaxPush : 0.0f;
  sep.maxNeighbours = std::clamp(settings.separationMaxNeighbours, 0, 64);
  sep.maxCandidates = std::clamp(settings.separationMaxCandidates, 0, 254);
}

// ---------------------------------------------------------------- registration

void Physics2D::Register(Collider2D& c) {
  State& s = S();
  if (c.proxy_ != Physics::NO_PROXY) return;
  c.body_ = c.GetGameObject().GetComponentInParent<Rigidbody2D>();
  const Rigidbody2D* body = c.body_.Get();
  Physics::ProxyDef def;
  def.shape = c.ComputeWorldShape();
  def.layer = c.GetGameObject().Layer();
  def.trigger = c.isTrigger;
  def.active = body == nullptr || (body->simulated && body->IsActiveAndEnabled());
  def.owner = &c;
  def.ownerId = c.GetObjectId();
  c.proxy_ = s.scene.Create(def);
  AddToRegistry(s.colliders, c, c.registryIndex_);
}

void Physics2D::Unregister(Collider2D& c) {
  State& s = S();
  if (c.proxy_ == Physics::NO_PROXY) return;
  s.scene.Destroy(c.proxy_);
  c.proxy_ = Physics::NO_PROXY;
  RemoveFromRegistry(s.colliders, c, c.registryIndex_, [](Collider2D& m) -> size_t& { return m.registryIndex_; });
  // Its object is going away: its exits cannot wait for the next step.
  if (IsBeingDestroyed(c)) FlushEventsOf(c);
}

void Physics2D::FlushEventsOf(Collider2D& c) {
  State& s = S();
  if (s.dispatching) return;
  const ObjectId id = c.GetObjectId();
  auto& events = s.scene.Events();
  std::vector<Physics::ContactEvent>& mine = s.flushScratch;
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
  s.dispatching = true;
  // Deliver may queue new events; they stay in the scene's list for the next dispatch.
  for (size_t i = 0; i < mine.size(); ++i) Deliver(mine[i]);
  mine.clear();
  s.dispatching = false;
}

void Physics2D::AddBody(Rigidbody2D& body) { AddToRegistry(S().bodies, body, body.registryIndex_); }
void Physics2D::RemoveBody(Rigidbody2D& body) {
  RemoveFromRegistry(S().bodies, body, body.registryIndex_, [](Rigidbody2D& m) -> size_t& { return m.registryIndex_; });
}

void Physics2D::RefreshBody(Rigidbody2D& body) {
  State& s = S();
  const bool on = body.simulated && body.IsActiveAndEnabled();
  // Colliders below the body belong to it unless a nearer body holds them; a
  // body added after its colliders picks them up here.
  std::vector<Collider2D*>& below = s.bodyScratch;
  below.clear();
  body.GetGameObject().GetComponentsInChildren(below);
  for (Collider2D* c : below) {
    if (on) c->body_ = c->GetGameObject().GetComponentInParent<Rigidbody2D>();
    if (c->proxy_ != Physics::NO_PROXY && c->body_.Get() == &body) s.scene.SetActive(c->proxy_, on);
  }
  below.clear();
}

void Physics2D::ClearEvents() { S().scene.Events().clear(); }

// ---------------------------------------------------------------- step

void Physics2D::SyncShapes() {
  State& s = S();
  for (Collider2D* c : s.colliders) {
    s.scene.SetShape(c->proxy_, c->ComputeWorldShape());
    s.scene.SetLayer(c->proxy_, c->GetGameObject().Layer());
  }
}

void Physics2D::SyncTransforms() {
  SyncShapes();
  // A step without dispatch would lose events; only the shapes and grids are refreshed.
  S().scene.RebuildGrids();
}

void Physics2D::Step(float dt) {
  State& s = S();
  // Bodies may be switched off or removed by nothing here, so a plain index walk is safe.
  for (size_t i = 0; i < s.bodies.size(); ++i) s.bodies[i]->Integrate(dt);
  SyncShapes();
  s.scene.Step();
  for (Physics::ProxyId id : s.scene.Moved()) {
    Collider2D* owner = s.scene.Owner(id);
    if (owner == nullptr) continue;
    Transform& t = owner->GetTransform();
    const Vec2 d = s.scene.Displacement(id);
    const Vec3 p = t.Position();
    t.SetPosition({p.x + d.x, p.y + d.y, p.z});
  }
  Dispatch();
}

void Physics2D::Dispatch() {
  State& s = S();
  if (s.dispatching) return;
  s.dispatching = true;
  auto& events = s.scene.Events();
  // Callbacks may append events (a disabled collider's exits): they are delivered in this pass.
  for (size_t i = 0; i < events.size(); ++i) {
    const Physics::ContactEvent event = events[i];
    Deliver(event);
  }
  events.clear();
  s.dispatching = false;
}

void Physics2D::Deliver(const Physics::ContactEvent& event) {
  State& s = S();
  for (int side = 0; side < 2; ++side) {
    const ObjectId receiverId = side == 0 ? event.ownerA : event.ownerB;
    const ObjectId otherId = side == 0 ? event.ownerB : event.ownerA;
    Collider2D* receiver = ResolveCollider(receiverId);
    Collider2D* other = ResolveCollider(otherId);
    if (receiver == nullptr || other == nullptr) continue;
    GameObject& object = receiver->GetGameObject();
    if (!object.ActiveInHierarchy() || ObjectBeingDestroyed(object)) continue;
    const size_t base = s.receivers.size();
    for (const auto& component : object.Components()) {
      if ((component->GetType().callbacks & CALLBACK_TRIGGERS) != 0) s.receivers.push_back(component->GetObjectId());
    }
    for (size_t i = base; i < s.receivers.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(ObjectRegistry::Resolve(s.receivers[i]));
      other = ResolveCollider(otherId);
      if (b == nullptr || other == nullptr || !b->IsActiveAndEnabled() || IsBeingDestroyed(*b)) continue;
      if (event.begin) {
        b->OnTriggerEnter2D(*other);
      } else {
        b->OnTriggerExit2D(*other);
      }
    }
    s.receivers.resize(base);
  }
}

// ---------------------------------------------------------------- queries

namespace {
template <class Query>
int CollectColliders(std::span<Collider2D*> results, Query&& query) {
  State& s = S();
  if (s.queryScratch.size() < results.size()) s.queryScratch.resize(results.size());
  const int n = query(std::span<Physics::ProxyId>(s.queryScratch.data(), results.size()));
  int written = 0;
  for (int i = 0; i < n; ++i) {
    if (Collider2D* c = s.scene.Owner(s.queryScratch[static_cast<size_t>(i)])) results[static_cast<size_t>(written++)] = c;
  }
  return written;
}
}  // namespace

int Physics2D::OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> results, uint32_t layerMask) {
  return CollectColliders(results, [&](std::span<Physics::ProxyId> ids) {
    return S().scene.OverlapCircle(center, radius, layerMask, ids);
  });
}

void Physics2D::OverlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& out, uint32_t layerMask) {
  out.clear();
  size_t room = std::max<size_t>(out.capacity(), 64);
  for (;;) {
    out.resize(room);
    const int n = OverlapCircle(center, radius, std::span<Collider2D*>(out.data(), out.size()), layerMask);
    if (static_cast<size_t>(n) < room) {
      out.resize(static_cast<size_t>(n));
      return;
    }
    room *= 2;
  }
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t layerMask) {
  Collider2D* first = nullptr;
  OverlapCircle(center, radius, std::span<Collider2D*>(&first, 1), layerMask);
  return first;
}

int Physics2D::OverlapPoint(Vec2 point, std::span<Collider2D*> results, uint32_t layerMask) {
  return CollectColliders(results, [&](std::span<Physics::ProxyId> ids) {
    return S().scene.OverlapPoint(point, layerMask, ids);
  });
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
  Collider2D* first = nullptr;
  OverlapPoint(point, std::span<Collider2D*>(&first, 1), layerMask);
  return first;
}

int Physics2D::OverlapArea(Vec2 cornerA, Vec2 cornerB, std::span<Collider2D*> results, uint32_t layerMask) {
  const Vec2 min{std::min(cornerA.x, cornerB.x), std::min(cornerA.y, cornerB.y)};
  const Vec2 max{std::max(cornerA.x, cornerB.x), std::max(cornerA.y, cornerB.y)};
  return CollectColliders(results, [&](std::span<Physics::ProxyId> ids) {
    return S().scene.OverlapBox(min, max, layerMask, ids);
  });
}

}  // namespace Engine
