/*
 * Runs the boss's cycle as one coroutine that sets triggers, walks and summons by timed waits. The
 * loop itself throws no swords: it sets the Charge trigger, and the wave leaves when the
 * animation's event comes back through MegaSlimeEventsHandler to SwordsAttack. Play, Die and
 * OnDestroy all pass through StopEverything, so each of them leaves no loop, sword or summon
 * running from before.
 */
#include "game/bosses/slime/EnemyMegaSlimeBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/services/easing/EasingManager.h"

namespace Brannoch::Enemy {

namespace {

const int SPAWN_TRIGGER = Engine::Animator::StringToHash("Spawn");
const int CHARGE_TRIGGER = Engine::Animator::StringToHash("Charge");

// An authored wait as the loop uses it: broken or negative numbers wait nothing.
float Wait(float seconds) {
  // The isfinite test matters for infinity, which max would let through and which would hold the
  // loop for good. So -2 gives 0 and 1.5 stays 1.5.
  return std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
}

}  // namespace

void EnemyMegaSlimeBehavior::Fields(Engine::FieldVisitor& v) {
  EnemyBehavior::Fields(v);
  v("animator", animator);
  v("swordProjectilePrefab", swordProjectilePrefab);
  v("swordsWavesCount", swordsWavesCount);
  v("durationBetweenSwordWaves", durationBetweenSwordWaves);
  v("swordDamage", swordDamage);
  v("swordSpawnPoints", swordSpawnPoints);
  v("movingDuration", movingDuration);
  v("spawnedEnemyType", spawnedEnemyType);
  v("spawningWavesCount", spawningWavesCount);
  v("spawnedEnemiesCount", spawnedEnemiesCount);
  v("durationBetweenSpawning", durationBetweenSpawning);
  v("durationBetweenWarningAndSpawning", durationBetweenWarningAndSpawning);
  v("spawningParticle", spawningParticle);
}

void EnemyMegaSlimeBehavior::Awake() {
  EnemyBehavior::Awake();
  swords_.Init(swordProjectilePrefab.Get());
}

void EnemyMegaSlimeBehavior::OnDestroy() {
  StopEverything();
  swords_.Destroy();
  EnemyBehavior::OnDestroy();
}

void EnemyMegaSlimeBehavior::Play() {
  EnemyBehavior::Play();
  // Without this a repeated Play would leave two loops running side by side.
  StopEverything();
  loop_ = StartRoutine(Loop());
}

void EnemyMegaSlimeBehavior::Die(bool flash) {
  StopEverything();
  EnemyBehavior::Die(flash);
}

void EnemyMegaSlimeBehavior::StopEverything() {
  // The loop and any sword wave still being thrown.
  StopAllRoutines();
  loop_ = {};
  step_ = Step::Idle;
  IsMoving = false;
  swords_.ClearAll();
  // Cancelled entries stay in the list, where Summon can take them up again once they are not
  // pending.
  for (auto& summon : summons_) summon->Cancel();
  particleStop_.Stop();
  particleStop_ = {};
  if (Engine::ParticleSystem* particle = spawningParticle.Get()) particle->Stop();
  if (Engine::Animator* a = animator.Get()) {
    // A trigger set just before the stop could otherwise still start its animation afterwards.
    a->ResetTrigger(CHARGE_TRIGGER);
    a->ResetTrigger(SPAWN_TRIGGER);
  }
}

Engine::Routine EnemyMegaSlimeBehavior::Loop() {
  for (;;) {
    // Adds up the waits asked for in this round: the defaults give 3 waves of 1 s and two walks of
    // 3 s, so 9.
    float waited = 0.0f;
    step_ = Step::Swords;
    IsMoving = false;
    for (int32_t i = 0; i < swordsWavesCount; ++i) {
      if (Engine::Animator* a = animator.Get()) a->SetTrigger(CHARGE_TRIGGER);
      waited += Wait(durationBetweenSwordWaves);
      co_await Engine::WaitForSeconds{Wait(durationBetweenSwordWaves)};
    }
    step_ = Step::FirstWalk;
    IsMoving = true;
    waited += Wait(movingDuration);
    co_await Engine::WaitForSeconds{Wait(movingDuration)};
    step_ = Step::Summons;
    IsMoving = false;
    for (int32_t i = 0; i < spawningWavesCount; ++i) {
      Summon();
      waited += Wait(durationBetweenSpawning);
      co_await Engine::WaitForSeconds{Wait(durationBetweenSpawning)};
    }
    step_ = Step::SecondWalk;
    IsMoving = true;
    waited += Wait(movingDuration);
    co_await Engine::WaitForSeconds{Wait(movingDuration)};
    // A loop authored without any wait still gives the frame back.
    if (!(waited > 0.0f)) co_await Engine::NextFrame{};
  }
}

void EnemyMegaSlimeBehavior::SwordsAttack() {
  // The event can come from a Charge animation still playing when the slime dies, after its swords
  // were already cleared.
  if (!IsAlive() || IsDying()) return;
  swords_.Launch(*this, swordSpawnPoints, swordDamage);
}

void EnemyMegaSlimeBehavior::Summon() {
  EnemySummons* free = nullptr;
  // Takes the first entry that is not pending, and the list grows only when all are busy. If
  // summons begin 1 s apart and each stays pending for 2.5 s, those from 0, 1 and 2 s overlap, and
  // the one at 3 s reuses the first entry.
  for (auto& summon : summons_) {
    if (!summon->IsPending()) {
      free = summon.get();
      break;
    }
  }
  if (free == nullptr) free = summons_.emplace_back(std::make_unique<EnemySummons>()).get();
  // Without an arena up nothing is marked and nobody comes.
  if (!free->Begin(*this, spawnedEnemyType, spawnedEnemiesCount, Wait(durationBetweenWarningAndSpawning))) return;
  if (Engine::Animator* a = animator.Get()) a->SetTrigger(SPAWN_TRIGGER);
  if (Engine::ParticleSystem* particle = spawningParticle.Get()) {
    particle->Play();
    // The earlier timer has to go first. With summons 1 s apart and a 1.5 s warning, it would stop
    // the particle at 1.5 s, though the second warning lasts until 2.5 s.
    particleStop_.Stop();
    particleStop_ = Easing::EasingManager::DoAfter(*this, Wait(durationBetweenWarningAndSpawning), [this] {
      if (Engine::ParticleSystem* p = spawningParticle.Get()) p->Stop();
    });
  }
}

int32_t EnemyMegaSlimeBehavior::PendingSummons() const {
  int32_t pending = 0;
  for (const auto& summon : summons_) pending += summon->IsPending() ? 1 : 0;
  return pending;
}

void MegaSlimeEventsHandler::Awake() {
  if (Engine::Animator* a = GetGameObject().GetComponent<Engine::Animator>()) {
    a->RegisterOperation("SwordsAttack", this, [this] { SwordsAttack(); });
  }
}

void MegaSlimeEventsHandler::OnDestroy() {
  if (Engine::Animator* a = GetGameObject().GetComponent<Engine::Animator>()) a->UnregisterOperations(this);
}

void MegaSlimeEventsHandler::SwordsAttack() {
  if (EnemyMegaSlimeBehavior* slime = megaSlime.Get()) slime->SwordsAttack();
}

}  // namespace Brannoch::Enemy
