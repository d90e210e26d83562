#pragma once
// A pool of clones of a template, handed out as one of their components.
// Clones are made inactive, so their Awake and OnEnable run when they are
// first handed out, not during pre-creation.
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/services/pool/Pool.h"

namespace Brannoch::Pool {

template <class T>
class PoolComponent : public Pool<T> {
 public:
  PoolComponent(std::string_view name, Engine::GameObject& prefab, int startingSize, Engine::Transform* parent = nullptr,
                bool dontDestroyOnLoad = false)
      : Pool<T>(name, startingSize), prefab(&prefab), parent(parent), dontDestroyOnLoad(dontDestroyOnLoad) {
    this->Prefill(startingSize);
  }
  // Named after the template.
  PoolComponent(Engine::GameObject& prefab, int startingSize, Engine::Transform* parent = nullptr,
                bool dontDestroyOnLoad = false)
      : PoolComponent(prefab.Name(), prefab, startingSize, parent, dontDestroyOnLoad) {}

  T* CreateEntity() override {
    Engine::Transform* under = parent.Get();
    // Clones go to the parent's world; root clones to the world running the caller.
    Engine::World* world = under != nullptr ? Engine::WorldOf(*under) : Engine::World::Current();
    Engine::GameObject* source = prefab.Get();
    if (world == nullptr || source == nullptr) {
      Engine::Log::Write(Engine::LogLevel::Error, "pool.no_template",
                         "pool '" + this->Name() + "': its template is gone; no entity was made");
      return nullptr;
    }
    Engine::GameObject* clone = world->InstantiateInactive(*source, under);
    T* component = clone->GetComponent<T>();
    if (component == nullptr) {
      Engine::Log::Write(Engine::LogLevel::Error, "pool.missing_component",
                         "pool '" + this->Name() + "': template '" + source->Name() + "' has no " +
                             std::string(T::TYPE_NAME) + "; no entity was made");
      world->DestroyImmediate(clone);
      return nullptr;
    }
    if (dontDestroyOnLoad && under == nullptr) world->DontDestroyOnLoad(*clone);
    return component;
  }
  void InitEntity(T& entity) override { entity.GetGameObject().SetActive(false); }
  bool ValidateEntity(T& entity) override { return !entity.GetGameObject().ActiveSelf(); }
  void DisableEntity(T& entity) override { entity.GetGameObject().SetActive(false); }
  void DestroyEntity(T& entity) override { Engine::Destroy(&entity.GetGameObject()); }
  T* GetEntity() override {
    T* entity = Pool<T>::GetEntity();
    if (entity != nullptr) entity->GetGameObject().SetActive(true);
    return entity;
  }

  Engine::Ref<Engine::GameObject> prefab;
  Engine::Ref<Engine::Transform> parent;  // null: scene root
  bool dontDestroyOnLoad = false;         // root-level clones survive scene changes
};

}  // namespace Brannoch::Pool
