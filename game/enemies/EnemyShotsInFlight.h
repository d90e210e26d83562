#pragma once
// The shots an enemy has fired and still answers for: each is forgotten by
// itself when it ends, and its owner can take them all back at once (at its
// death, a hole closing). The finished handler checks its owner still lives,
// so a shot ending after the owner was destroyed touches nothing.
#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/enemies/SimpleEnemyProjectileBehavior.h"

namespace Brannoch::Enemy {

class EnemyShotsInFlight {
 public:
  EnemyShotsInFlight() = default;
  EnemyShotsInFlight(const EnemyShotsInFlight&) = delete;
  EnemyShotsInFlight& operator=(const EnemyShotsInFlight&) = delete;
  ~EnemyShotsInFlight() { ForgetAll(); }

  void Reserve(size_t count) { shots_.reserve(count); }
  // `owner` is the behaviour this list belongs to.
  void Track(SimpleEnemyProjectileBehavior& projectile, Engine::Behaviour& owner);
  // Puts every shot away (Disable) and forgets it; the capacity stays.
  void DisableAll();
  // Forgets every shot without putting it away.
  void ForgetAll();
  size_t Count() const { return shots_.size(); }

 private:
  struct Shot {
    Engine::Ref<SimpleEnemyProjectileBehavior> projectile;
    Engine::EventHandle finished;
  };
  void Forget(SimpleEnemyProjectileBehavior* projectile);

  std::vector<Shot> shots_;
  std::vector<Shot> scratch_;  // DisableAll's, so a shot's end during it never edits the list walked
};

}  // namespace Brannoch::Enemy
