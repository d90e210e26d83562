/*
 * Play starts a loop that Update advances when game time reaches moveEnds_: a walk turns into a
 * charge, and a charge ends in the next walk, which may begin with a summon. WaveAttack runs from
 * the animator's event, or from EndCharge when waveFired_ shows that no event came. EnsurePool
 * builds the projectile pool on demand, and shots_ remembers what is in flight so that Play, Die
 * and OnDestroy can put it away.
 */
#include "game/enemies/EnemyMagicWaveBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/player/PlayerBehavior.h"

namespace Brannoch::Enemy {

namespace {

const int IS_CHARGING = Engine::Animator::StringToHash("Is Charging");

}  // namespace

void EnemyMagicWaveBehavior::Fields(Engine::FieldVisitor& v) {
  EnemyBehavior::Fields(v);
  v("projectilePrefab", projectilePrefab);
  v("projectilesCount", projectilesCount);
  v("attackCooldown", attackCooldown);
  v("animator", animator);
  v("enableSummon", enableSummon);
  v("summonedEnemyType", summonedEnemyType);
  v("summonedEnemyCount", summonedEnemyCount);
  v("summonCooldown", summonCooldown);
  v("warningDuration", warningDuration);
}

double EnemyMagicWaveBehavior::Now() const {
  return Engine::Time::TimeSinceStart();
}

void EnemyMagicWaveBehavior::Awake() {
  EnemyBehavior::Awake();
  EnsurePool();
  // The charging clip sends the ring; the animator may sit on a child.
  if (Engine::Animator* a = animator.Get()) a->RegisterOperation(WAVE_EVENT, this, [this] { WaveAttack(); });
}

void EnemyMagicWaveBehavior::OnDestroy() {
  // The registered callback captures this object, so it has to go before the object does. Likewise
  // the shots are disabled while the pool that made them still exists.
  if (Engine::Animator* a = animator.Get()) a->UnregisterOperations(this);
  summons_.Cancel();
  shots_.DisableAll();
  if (pool_) pool_->Destroy();
  EnemyBehavior::OnDestroy();
}

void EnemyMagicWaveBehavior::EnsurePool() {
  if (pool_) return;
  Engine::GameObject* shot = projectilePrefab.Get();
  if (shot == nullptr) return;
  // Room for three rings: 4 projectiles give 12, and a count of zero or less still gives 3.
  shots_.Reserve(static_cast<size_t>(3 * std::max(1, projectilesCount)));
  pool_ = std::make_unique<Pool::PoolComponent<SimpleEnemyProjectileBehavior>>(POOL_NAME, *shot,
                                                                               3 * std::max(1, projectilesCount));
}

void EnemyMagicWaveBehavior::Play() {
  EnemyBehavior::Play();
  summons_.Cancel();
  shots_.DisableAll();
  EnsurePool();
  SetCharging(false);
  // The summon clock starts with the life, so the first walk brings no help. With the defaults and
  // a start at 0, the next walk begins at 6, where 6 > 6 fails, and the first summon comes with
  // the walk at 12.
  lastSummonTime_ = Now();
  StartWalk(lastSummonTime_);
}

void EnemyMagicWaveBehavior::Die(bool flash) {
  if (IsDying()) return;
  move_ = Move::Idle;
  summons_.Cancel();
  shots_.DisableAll();
  SetCharging(false);
  EnemyBehavior::Die(flash);
  // Its shots are gone; their clones go with the pool (a next life makes new ones).
  if (pool_) pool_->Destroy();
  // EnsurePool returns early while this pointer is set, so only the reset lets Play build a new
  // pool.
  pool_.reset();
}

void EnemyMagicWaveBehavior::SetCharging(bool charging) {
  if (Engine::Animator* a = animator.Get()) a->SetBool(IS_CHARGING, charging);
}

// `from` may lie slightly in the past. A walk due to end at 3.0 but noticed at 3.02 still gives a
// charge of 3 seconds that ends at 6.0. A negative duration counts as zero.
void EnemyMagicWaveBehavior::Enter(Move move, double from, double seconds) {
  move_ = move;
  moveEnds_ = from + std::max(0.0, seconds);
}

void EnemyMagicWaveBehavior::StartWalk(double now) {
  IsMoving = true;
  double wait = attackCooldown;
  if (enableSummon && now > lastSummonTime_ + summonCooldown) {
    // Without an arena nobody comes; it waits the cooldown again either way.
    summons_.Begin(*this, summonedEnemyType, summonedEnemyCount, warningDuration);
    lastSummonTime_ = now;
    wait += AFTER_SUMMON;
  }
  Enter(Move::Walking, now, wait);
}

void EnemyMagicWaveBehavior::StartCharge(double now) {
  IsMoving = false;
  // Cleared before the animator is told to charge, so EndCharge judges this charge alone.
  waveFired_ = false;
  SetCharging(true);
  Enter(Move::Charging, now, attackCooldown);
}

void EnemyMagicWaveBehavior::EndCharge() {
  if (!waveFired_) {
    if (!warnedMissingEvent_) {
      // Set once and not reset by Play, so a caster warns a single time however many charges or
      // lives follow.
      warnedMissingEvent_ = true;
      Engine::Log::Write(Engine::LogLevel::Warning, "enemy.wave_event_missing",
                         "'" + GetGameObject().Name() +
                             "': its charge sent no WaveAttack event (no animator, a frozen one or a clip "
                             "without the event); the ring leaves as the charge ends");
    }
    WaveAttack();
  }
  SetCharging(false);
}

// Takes at most one step per call. After a long stall the overdue moves catch up over the
// following frames.
void EnemyMagicWaveBehavior::Update() {
  if (!IsAlive() || IsDying() || move_ == Move::Idle) return;
  if (Now() < moveEnds_) return;
  // The next wait runs from when this one ended, not from this frame: the
  // cadence stays exact however the frames fall.
  const double ended = moveEnds_;
  if (move_ == Move::Walking) {
    StartCharge(ended);
  } else {
    EndCharge();
    StartWalk(ended);
  }
}

void EnemyMagicWaveBehavior::WaveAttack() {
  // A late animation event of a dead caster fires nothing.
  if (!IsAlive() || IsDying()) return;
  // Set before the checks below, so an event that arrives while there are no projectiles or no
  // prefab still counts as sent and brings no warning.
  waveFired_ = true;
  if (projectilesCount <= 0) return;
  EnsurePool();
  if (!pool_) return;
  // From its middle, not its feet: a big caster's ring leaves its hands.
  const Engine::Vec2 from = Center();
  Engine::Vec2 aim = PlayerBehavior::CenterPosition() - from;
  const float length = aim.Magnitude();
  // With the hero practically on the caster's centre there is no direction to normalise, so the
  // ring is aimed straight up.
  aim = length > 1e-5f ? aim / length : Engine::Vec2{0.0f, 1.0f};
  if (Engine::Animator* a = animator.Get()) {
    a->SetFloat("MoveX", aim.x);
    a->SetFloat("MoveY", aim.y);
  }
  // In degrees: 4 shots are 90 apart and leave at 0, 90, 180 and 270 from the aim.
  const float step = 360.0f / static_cast<float>(projectilesCount);
  const float damage = GetDamage();
  for (int32_t i = 0; i < projectilesCount; ++i) {
    SimpleEnemyProjectileBehavior* projectile = pool_->GetEntity();
    // A pool with nothing to give cuts the ring short; the shots already launched fly on.
    if (projectile == nullptr) return;
    projectile->SetDamage(damage);
    projectile->Init(from, aim.Rotated(step * static_cast<float>(i)));
    shots_.Track(*projectile, *this);
  }
}

}  // namespace Brannoch::Enemy
