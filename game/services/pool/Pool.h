#pragma once
// Pre-made clones handed out instead of created and destroyed. An entity is
// in use while its scene object is active and free while it is inactive:
// owners give an entity back by deactivating it, and the pool never tracks
// who holds what. Entries are weak handles, so an entity destroyed from
// outside reads as empty and is dropped when a walk reaches it.
#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/services/pool/AbstractPool.h"

namespace Brannoch::Pool {

namespace Detail {
template <class T>
Engine::GameObject& SceneObjectOf(T& entity) {
  if constexpr (std::is_same_v<T, Engine::GameObject>) {
    return entity;
  } else {
    return entity.GetGameObject();
  }
}
}  // namespace Detail

template <class T>
class Pool : public AbstractPool {
 public:
  Pool(std::string_view name, int startingSize) : AbstractPool(name) {
    entities.reserve(static_cast<size_t>(std::max(1, startingSize)));
  }

  // ---- the kind-specific steps ----
  virtual T* CreateEntity() = 0;           // a new clone, or null when that is impossible
  virtual void InitEntity(T& entity) = 0;  // makes a new entity free
  virtual bool ValidateEntity(T& entity) = 0;  // true = free
  virtual void DisableEntity(T& entity) = 0;
  virtual void DestroyEntity(T& entity) = 0;

  // The first free entity in list order, or a new one when none is free (no
  // upper limit). Null only when no entity can be created.
  virtual T* GetEntity() {
    for (int i = 0; i < static_cast<int>(entities.size()); ++i) {
      if (CheckForNull(i)) {
        --i;  // later entries moved down: look at this index again
        continue;
      }
      T* entity = entities[static_cast<size_t>(i)].Get();
      if (ValidateEntity(*entity)) return entity;
    }
    return AddNewEntity();
  }

  T* AddNewEntity() {
    T* entity = CreateEntity();
    if (entity == nullptr) return nullptr;
    InitEntity(*entity);
    entities.push_back(entity);
    return entity;
  }

  // Drops the entry at `index` if its entity is gone (or going, being
  // destroyed this frame); order of the rest is kept.
  bool CheckForNull(int index) {
    const auto i = static_cast<size_t>(index);
    if (i >= entities.size()) return false;
    T* entity = entities[i].Get();
    if (entity != nullptr && !entity->IsDestroying() && !Detail::SceneObjectOf(*entity).IsDestroying()) return false;
    entities.erase(entities.begin() + index);
    return true;
  }

  // Deactivates every entity, in use or not.
  void DisableAllEntities() {
    for (int i = 0; i < static_cast<int>(entities.size()); ++i) {
      if (CheckForNull(i)) {
        --i;
        continue;
      }
      DisableEntity(*entities[static_cast<size_t>(i)].Get());
    }
  }

  // Destroys every entity; the pool stays usable and creates fresh ones.
  void Destroy() {
    for (auto& ref : entities) {
      if (T* entity = ref.Get()) DestroyEntity(*entity);
    }
    entities.clear();
  }

  size_t Count() const { return entities.size(); }
  const std::vector<Engine::Ref<T>>& Entities() const { return entities; }

 protected:
  // Concrete constructors call this once their fields are set: startingSize + 1
  // entities (a negative size makes none).
  void Prefill(int startingSize) {
    for (int i = 0; i <= startingSize; ++i) AddNewEntity();
  }

  std::vector<Engine::Ref<T>> entities;
};

}  // namespace Brannoch::Pool
