#pragma once
// An ability's projectiles: the named pool they come from (made when the
// ability's object wakes) and the list of those in flight. A projectile
// gives itself back by deactivating, so the list forgets the inactive ones
// whenever it is walked; nothing subscribes per launch, and a launch makes
// nothing new once the pool has grown to the ability's volley.
//
// T is a projectile kind with a `Stop()` (or, for the plain player
// projectile, `Clear()`) that ends its flight without news: its own timers
// and tweens stopped, then deactivated. Stopping on
// deactivation matters because the pool hands the same object to the next
// volley; a timer of the last flight left running would end the new one.
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/services/pool/PoolComponent.h"

namespace Brannoch::Abilities {

template <class T>
class LiveProjectiles {
 public:
  // Makes the pool from `prefab`; without one the ability launches nothing (one warning).
  void Prepare(std::string_view poolName, Engine::GameObject* prefab, int startingSize, std::string_view owner) {
    if (pool_ != nullptr) return;
    if (prefab == nullptr) {
      Engine::Log::Write(Engine::LogLevel::Warning, "ability.no_projectile_template",
                         std::string(owner) + " has no projectile template; it launches nothing");
      return;
    }
    pool_ = std::make_unique<Pool::PoolComponent<T>>(poolName, *prefab, startingSize);
    live_.reserve(static_cast<size_t>(std::max(1, startingSize)));
  }

  // A free projectile, active and listed, or null without a pool.
  T* Take() {
    if (pool_ == nullptr) return nullptr;
    Prune();
    T* projectile = pool_->GetEntity();
    if (projectile != nullptr) live_.push_back(projectile);
    return projectile;
  }

  // Ends every listed flight and forgets them.
  void StopAll() {
    for (const Engine::Ref<T>& ref : live_) {
      if (T* projectile = ref.Get(); projectile != nullptr && projectile->GetGameObject().ActiveSelf()) {
        if constexpr (requires { projectile->Stop(); }) {
          projectile->Stop();
        } else {
          projectile->Clear();
        }
      }
    }
    live_.clear();
  }

  // The pool's objects go with the ability (evolution or run end).
  void Destroy() {
    StopAll();
    if (pool_ != nullptr) pool_->Destroy();
    pool_.reset();
  }

  // Those still in flight; the list is pruned first.
  const std::vector<Engine::Ref<T>>& Live() {
    Prune();
    return live_;
  }
  size_t LiveCount() {
    Prune();
    return live_.size();
  }
  Pool::PoolComponent<T>* PoolOf() const { return pool_.get(); }

 private:
  void Prune() {
    live_.erase(std::remove_if(live_.begin(), live_.end(),
                               [](const Engine::Ref<T>& ref) {
                                 const T* projectile = ref.Get();
                                 return projectile == nullptr || !projectile->GetGameObject().ActiveSelf();
                               }),
                live_.end());
  }

  std::unique_ptr<Pool::PoolComponent<T>> pool_;
  std::vector<Engine::Ref<T>> live_;
};

}  // namespace Brannoch::Abilities
