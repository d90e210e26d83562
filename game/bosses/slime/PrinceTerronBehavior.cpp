/*
 * Alternates sword waves and a walk in one coroutine, while Update watches health and switches on
 * the second phase, which the loop checks at each wave. Swords leave by way of the Charge
 * animation's event, passed on by PrinceTerronEventsHandler; masks are fired straight from the
 * loop. Play, Die and OnDestroy all stop the fight through StopEverything.
 */
#include "game/bosses/slime/PrinceTerronBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/time/Time.h"
#include "game/core/StageController.h"
#include "game/core/StageData.h"

namespace Brannoch::Enemy {

namespace {

const int IS_IDLE = Engine::Animator::StringToHash("IsIdle");
const int CHARGE_TRIGGER = Engine::Animator::StringToHash("Charge");
constexpr float DEGREES_TO_RADIANS = 0.0174532925f;

float Wait(float seconds) {
  // Infinity becomes 0 here instead of a wait without end, and so does -1.
  return std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
}

}  // namespace

void PrinceTerronBehavior::Fields(Engine::FieldVisitor& v) {
  EnemyBehavior::Fields(v);
  v("animator", animator);
  v("maskProjectilePrefab", maskProjectilePrefab);
  v("maskCount", maskCount);
  v("maskSpeed", maskSpeed);
  v("maskLifetime", maskLifetime);
  v("maskDamage", maskDamage);
  v("maskCooldown", maskCooldown);
  v("swordProjectilePrefab", swordProjectilePrefab);
  v("swordsWavesCount", swordsWavesCount);
  v("durationBetweenSwordWaves", durationBetweenSwordWaves);
  v("swordDamage", swordDamage);
  v("swordSpawnPoints", swordSpawnPoints);
  v("movingDuration", movingDuration);
  v("phase2HpPercent", phase2HpPercent);
}

void PrinceTerronBehavior::Awake() {
  EnemyBehavior::Awake();
  swords_.Init(swordProjectilePrefab.Get());
  // Without a prefab the pool stays null, and FireMasks returns at once.
  if (Engine::GameObject* mask = maskProjectilePrefab.Get()) {
    maskPool_ = std::make_unique<Pool::PoolComponent<SimpleEnemyProjectileBehavior>>(*mask, MASK_POOL_SIZE);
  }
}

void PrinceTerronBehavior::OnDestroy() {
  // The loop must stop before the pools go, since it fires from them.
  StopEverything();
  swords_.Destroy();
  if (maskPool_ != nullptr) maskPool_->Destroy();
  EnemyBehavior::OnDestroy();
}

void PrinceTerronBehavior::Play() {
  EnemyBehavior::Play();
  StopEverything();
  phase2_ = false;
  // This also makes lastMaskTime_ from an earlier life irrelevant, so that value needs no reset.
  masksFired_ = false;
  StartRoutine(Loop());
}

void PrinceTerronBehavior::Die(bool flash) {
  StopEverything();
  EnemyBehavior::Die(flash);
}

void PrinceTerronBehavior::StopEverything() {
  StopAllRoutines();
  step_ = Step::Idle;
  IsMoving = false;
  // Only swords are taken back; nothing here touches masks already in the air.
  swords_.ClearAll();
  if (Engine::Animator* a = animator.Get()) {
    a->ResetTrigger(CHARGE_TRIGGER);
    a->SetBool(IS_IDLE, true);
  }
}

void PrinceTerronBehavior::Update() {
  // The MaxHP test guards the division below, and written this way it also turns away NaN.
  if (phase2_ || !IsAlive() || IsDying() || !(MaxHP() > 0.0f)) return;
  // A one-way switch: healing does not undo it before the next Play. At the default 0.5, 50 of 100
  // health already counts.
  if (HP() / MaxHP() <= phase2HpPercent) phase2_ = true;
}

void PrinceTerronBehavior::SetMoving(bool moving) {
  IsMoving = moving;
  if (Engine::Animator* a = animator.Get()) a->SetBool(IS_IDLE, !moving);
}

Engine::Routine PrinceTerronBehavior::Loop() {
  for (;;) {
    step_ = Step::Standing;
    SetMoving(false);
    // This fixed wait is in every round, so the loop gives control back even when the authored
    // waits are all 0.
    co_await Engine::WaitForSeconds{STAND_BEFORE_SWORDS};
    step_ = Step::Swords;
    for (int32_t i = 0; i < swordsWavesCount; ++i) {
      if (Engine::Animator* a = animator.Get()) a->SetTrigger(CHARGE_TRIGGER);
      const double now = Engine::Time::TimeSinceStart();
      // The cooldown is checked only as a wave starts. With the defaults, a ring at 0 s rules out
      // the waves at 1 and 2 s, and the next chance comes after the walk, at about 9.2 s.
      if (phase2_ && (!masksFired_ || now - lastMaskTime_ >= static_cast<double>(maskCooldown))) {
        lastMaskTime_ = now;
        masksFired_ = true;
        FireMasks();
      }
      co_await Engine::WaitForSeconds{Wait(durationBetweenSwordWaves)};
    }
    step_ = Step::Walking;
    SetMoving(true);
    // The two waits together make the walk twice movingDuration: 3 gives 6 s.
    co_await Engine::WaitForSeconds{Wait(movingDuration)};
    co_await Engine::WaitForSeconds{Wait(movingDuration)};
  }
}

void PrinceTerronBehavior::SwordsAttack() {
  if (!IsAlive() || IsDying()) return;
  swords_.Launch(*this, swordSpawnPoints, swordDamage);
}

void PrinceTerronBehavior::FireMasks() {
  // Turning away a count of 0 also protects the division below.
  if (maskPool_ == nullptr || maskCount <= 0 || !IsAlive() || IsDying()) return;
  const StageData* stage = StageController::Stage();
  // The authored value is a factor on the stage's enemy damage: 10 * 0.6 gives 6, and without a
  // stage it is 0.6.
  const float damage = (stage != nullptr ? stage->enemyDamage : 1.0f) * maskDamage;
  const Engine::Vec2 from = Center();
  // A fixed ring: it does not aim at the hero.
  const float step = 360.0f / static_cast<float>(maskCount);
  for (int32_t i = 0; i < maskCount; ++i) {
    SimpleEnemyProjectileBehavior* mask = maskPool_->GetEntity();
    if (mask == nullptr) return;
    // Eight masks lie 45 degrees apart, the first along (1, 0) and the third at 90 degrees. If the
    // pool runs out, the ring stays partial.
    const float r = step * static_cast<float>(i) * DEGREES_TO_RADIANS;
    // Set on each mask taken, as a reused one may still carry older values.
    mask->Speed = maskSpeed;
    mask->LifeTime = maskLifetime;
    mask->SetDamage(damage);
    mask->Init(from, {std::cos(r), std::sin(r)});
  }
}

}  // namespace Brannoch::Enemy

void PrinceTerronEventsHandler::Awake() {
  if (Engine::Animator* a = GetGameObject().GetComponent<Engine::Animator>()) {
    a->RegisterOperation("SwordsAttack", this, [this] { SwordsAttack(); });
  }
}

void PrinceTerronEventsHandler::OnDestroy() {
  // The animator is looked up again, not remembered, so nothing is called if it has already gone.
  if (Engine::Animator* a = GetGameObject().GetComponent<Engine::Animator>()) a->UnregisterOperations(this);
}

void PrinceTerronEventsHandler::SwordsAttack() {
  if (Brannoch::Enemy::PrinceTerronBehavior* prince = boss.Get()) prince->SwordsAttack();
}
