/*
 * Creates, hands out and destroys whole scene objects cloned from one template. Handing out
 * combines the base class's search for an inactive clone with activation here, and that activation
 * is what marks the clone as taken.
 */
#include "game/services/pool/PoolObject.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace Brannoch::Pool {

PoolObject::PoolObject(std::string_view name, Engine::GameObject& prefab_, int startingSize)
    : Pool<Engine::GameObject>(name, startingSize), prefab(&prefab_) {
  // Runs here, not in the base constructor, because it calls the virtual CreateEntity, which needs
  // this class's override and a set prefab.
  Prefill(startingSize);
}

PoolObject::PoolObject(Engine::GameObject& prefab_, int startingSize)
    : PoolObject(prefab_.Name(), prefab_, startingSize) {}

Engine::GameObject* PoolObject::CreateEntity() {
  Engine::World* world = Engine::World::Current();
  Engine::GameObject* source = prefab.Get();
  if (world == nullptr || source == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Error, "pool.no_template",
                       "pool '" + Name() + "': its template is gone; no entity was made");
    return nullptr;
  }
  return world->InstantiateInactive(*source);
}

void PoolObject::DestroyEntity(Engine::GameObject& entity) { Engine::Destroy(&entity); }

Engine::GameObject* PoolObject::GetEntity() {
  Engine::GameObject* entity = Pool<Engine::GameObject>::GetEntity();
  // Without this the next call would find the same object still inactive and hand it out twice.
  if (entity != nullptr) entity->SetActive(true);
  return entity;
}

}  // namespace Brannoch::Pool
