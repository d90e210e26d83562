/*
 * Builds a PoolObject for each authored entry that has a template, then serves pools and their
 * entities by name hash. The manager owns the pools, so the pointers it returns are borrowed.
 */
#include "game/services/pool/PoolsManager.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace Brannoch::Pool {

void PoolsManager::Awake() {
  GetWorld()->Services().Register(*this);
  // Starting from an empty map means only the current authored list is represented.
  pools_.clear();
  for (const PoolData& data : preloadedPools) {
    Engine::GameObject* prefab = data.prefab.Get();
    if (prefab == nullptr) {
      Engine::Log::Write(Engine::LogLevel::Warning, "pool.no_template",
                         "PoolsManager: pool '" + data.name + "' has no template; skipped");
      continue;
    }
    // A later entry under the same key replaces the earlier one.
    pools_[AbstractPool::NameHash(data.name)] = std::make_unique<PoolObject>(data.name, *prefab, data.size);
  }
}

void PoolsManager::OnDestroy() { GetWorld()->Services().Unregister(*this); }

PoolObject* PoolsManager::GetPool(int32_t hash) const {
  auto it = pools_.find(hash);
  // Uses find, so asking for an unknown hash adds no empty entry.
  return it != pools_.end() ? it->second.get() : nullptr;
}

Engine::GameObject* PoolsManager::GetEntity(int32_t hash) {
  PoolObject* pool = GetPool(hash);
  return pool != nullptr ? pool->GetEntity() : nullptr;
}

}  // namespace Brannoch::Pool
