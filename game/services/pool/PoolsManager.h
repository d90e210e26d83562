#pragma once
// The scene's registry of named pools, built from an authored list when the
// component wakes. Asking for a name no pool has returns null, silently:
// callers check and skip. While it lives it is its world's PoolsManager
// service (the one woken last serves; the run controller hands it out).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "game/services/pool/PoolObject.h"

namespace Brannoch::Pool {

class PoolsManager final : public Engine::Behaviour {
  ENGINE_COMPONENT(PoolsManager)

 public:
  struct PoolData {
    std::string name;
    Engine::Ref<Engine::GameObject> prefab;  // the template
    int32_t size = 0;                        // starting size (size + 1 are made)
    void Fields(Engine::FieldVisitor& v) {
      v("name", name);
      v("prefab", prefab);
      v("size", size);
    }
  };

  std::vector<PoolData> preloadedPools;

  void Fields(Engine::FieldVisitor& v) override { v("preloadedPools", preloadedPools); }
  void Awake() override;
  void OnDestroy() override;

  PoolObject* GetPool(std::string_view name) const { return GetPool(AbstractPool::NameHash(name)); }
  PoolObject* GetPool(int32_t hash) const;
  Engine::GameObject* GetEntity(std::string_view name) { return GetEntity(AbstractPool::NameHash(name)); }
  Engine::GameObject* GetEntity(int32_t hash);
  template <class T>
  T* GetEntity(std::string_view name) {
    return GetEntity<T>(AbstractPool::NameHash(name));
  }
  template <class T>
  T* GetEntity(int32_t hash) {
    PoolObject* pool = GetPool(hash);
    return pool != nullptr ? pool->GetEntity<T>() : nullptr;
  }

 private:
  std::unordered_map<int32_t, std::unique_ptr<PoolObject>> pools_;
};

}  // namespace Brannoch::Pool
