// Which world the free functions act on. Two lists: the worlds alive, oldest
// first, and the worlds whose frame or callbacks are running, innermost
// last. Current() is the innermost running world, else the newest live one.
// A dying world takes itself out of both, whatever order worlds die in, so
// no freed world is ever returned. Main thread only, like the worlds.
#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/CurrentWorld_internal.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {
struct Worlds {
  std::vector<World*> live;
  std::vector<World*> entered;
  World* stepping = nullptr;
};
// Constant-initialised, so the hot paths that enter a world test no guard.
constinit Worlds g_worlds;
Worlds& TheWorlds() { return g_worlds; }
}  // namespace

void CurrentWorld::Add(World& world) {
  TheWorlds().live.push_back(&world);
}

void CurrentWorld::Remove(World& world) {
  Worlds& w = TheWorlds();
  std::erase(w.entered, &world);
  std::erase(w.live, &world);
  if (w.stepping == &world) w.stepping = nullptr;
}

World* CurrentWorld::Stepping() {
  return TheWorlds().stepping;
}
void CurrentWorld::SetStepping(World* world) {
  TheWorlds().stepping = world;
}

// Pooled objects switch on and off by thousands a frame, each entering the
// world once or twice over: a world already innermost is not pushed again.
World::EnteredScope::EnteredScope(World& world) : world_(world) {
  auto& entered = TheWorlds().entered;
  pushed_ = entered.empty() || entered.back() != &world;
  if (pushed_) entered.push_back(&world);
}

World::EnteredScope::~EnteredScope() {
  if (!pushed_) return;
  auto& entered = TheWorlds().entered;
  if (!entered.empty() && entered.back() == &world_) {
    entered.pop_back();
    return;
  }
  // By value, not by position: the entries of a world destroyed meanwhile are gone already.
  const auto it = std::find(entered.rbegin(), entered.rend(), &world_);
  if (it != entered.rend()) entered.erase(std::next(it).base());
}

World* World::Current() {
  const Worlds& w = TheWorlds();
  if (!w.entered.empty()) return w.entered.back();
  return w.live.empty() ? nullptr : w.live.back();
}

World* WorldOf(const Object& object) {
  const GameObject* owner = dynamic_cast<const GameObject*>(&object);
  if (owner == nullptr) {
    if (const auto* component = dynamic_cast<const Component*>(&object)) owner = component->gameObjectPtr();
  }
  World* world = owner != nullptr ? owner->GetWorld() : nullptr;
  return world != nullptr ? world : World::Current();
}

}  // namespace Engine
