/*
 * Track stores each shot with the handle of its finished subscription, and Forget, DisableAll and
 * ForgetAll use that handle to unsubscribe, so a reused projectile does not report to an old list.
 */
#include "game/enemies/EnemyShotsInFlight.h"

namespace Brannoch::Enemy {

void EnemyShotsInFlight::Track(SimpleEnemyProjectileBehavior& projectile, Engine::Behaviour& owner) {
  Engine::Ref<Engine::Behaviour> alive(&owner);
  const Engine::EventHandle handle = projectile.onFinished.Add([this, alive](SimpleEnemyProjectileBehavior* done) {
    if (alive.Get() != nullptr) Forget(done);
  });
  shots_.push_back({&projectile, handle});
}

void EnemyShotsInFlight::Forget(SimpleEnemyProjectileBehavior* projectile) {
  for (size_t i = 0; i < shots_.size(); ++i) {
    if (shots_[i].projectile.Get() != projectile) continue;
    projectile->onFinished.Remove(shots_[i].finished);
    // The last entry fills the gap, as order does not matter here.
    shots_[i] = shots_.back();
    shots_.pop_back();
    return;
  }
}

void EnemyShotsInFlight::DisableAll() {
  // Unsubscribing before Disable keeps a shot's end from calling Forget. The closing swap returns
  // the reserved capacity to shots_.
  scratch_.swap(shots_);
  for (const Shot& shot : scratch_) {
    SimpleEnemyProjectileBehavior* projectile = shot.projectile.Get();
    if (projectile == nullptr) continue;
    projectile->onFinished.Remove(shot.finished);
    projectile->Disable();
  }
  scratch_.clear();
  shots_.swap(scratch_);
}

void EnemyShotsInFlight::ForgetAll() {
  for (const Shot& shot : shots_) {
    if (SimpleEnemyProjectileBehavior* projectile = shot.projectile.Get()) projectile->onFinished.Remove(shot.finished);
  }
  shots_.clear();
}

}  // namespace Brannoch::Enemy
