#pragma once
// A pool of clones of a template, handed out as scene objects. Clones sit at
// the scene root and are made inactive.
#include "game/services/pool/Pool.h"

namespace Brannoch::Pool {

class PoolObject : public Pool<Engine::GameObject> {
 public:
  PoolObject(std::string_view name, Engine::GameObject& prefab, int startingSize);
  explicit PoolObject(Engine::GameObject& prefab, int startingSize);  // named after the template

  Engine::GameObject* CreateEntity() override;
  void InitEntity(Engine::GameObject& entity) override { entity.SetActive(false); }
  bool ValidateEntity(Engine::GameObject& entity) override { return !entity.ActiveSelf(); }
  void DisableEntity(Engine::GameObject& entity) override { entity.SetActive(false); }
  void DestroyEntity(Engine::GameObject& entity) override;
  Engine::GameObject* GetEntity() override;

  // An active entity's component T (null when the template has none; the
  // entity then goes back to the pool).
  template <class T>
  T* GetEntity() {
    Engine::GameObject* entity = GetEntity();
    if (entity == nullptr) return nullptr;
    T* component = entity->GetComponent<T>();
    if (component == nullptr) entity->SetActive(false);
    return component;
  }

  Engine::Ref<Engine::GameObject> prefab;
};

}  // namespace Brannoch::Pool
