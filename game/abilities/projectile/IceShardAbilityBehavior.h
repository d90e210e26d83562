#pragma once
// Ice shard: every cooldown a burst of shards in random directions from the
// hero, bouncing around the view until the burst's lifetime is over.
//
// Each burst's end is a timer of the ability. A restart (level change) or
// Clear stops every pending one together with the shards: the pool hands
// the same shards to the next burst, which an old timer would cut short.
#include <vector>

#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/projectile/IceShardProjectileBehavior.h"
#include "game/abilities/projectile/ProjectileAbilityBehavior.h"
#include "game/services/easing/IEasingCoroutine.h"

namespace Brannoch::Abilities {

class IceShardAbilityBehavior final
    : public ProjectileAbilityBehavior<IceShardAbilityData, IceShardAbilityLevel, IceShardProjectileBehavior> {
  ENGINE_COMPONENT(IceShardAbilityBehavior)

 public:
  static constexpr std::string_view POOL_NAME = "Ice Shard Projectiule";
  static constexpr int POOL_SIZE = 6;

  // One burst of `level` from the hero; its end is timed by the ability.
  void SpawnVolley(const IceShardAbilityLevel& level);
  size_t PendingVolleys() const;

 protected:
  std::string_view PoolName() const override { return POOL_NAME; }
  int PoolSize() const override { return POOL_SIZE; }
  Engine::Routine Attack() override;
  void OnStopped() override;

 private:
  struct Volley {
    std::vector<Engine::Ref<IceShardProjectileBehavior>> shards;
    Easing::IEasingCoroutine expiry;
  };
  void Expire(size_t slot);

  std::vector<Volley> volleys_;  // slots reused once their burst is over
};

}  // namespace Brannoch::Abilities
