#include "game/abilities/strike/SunRayProjectileBehavior.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/abilities/common/EnemyQueries.h"
#include "game/abilities/common/HeroStats.h"
#include "game/enemies/EnemiesSpawner.h"
#include "game/services/easing/EasingFunctions.h"

namespace Brannoch::Abilities {

namespace {
constexpr float MIN_CHASE_SPEED = 0.0001f;  // world units per second; slower is no chase at all
// A tick falls due on the frame its time is reached; without the margin a
// clock that lands exactly on it would wait one frame more each time.
constexpr double TICK_MARGIN = 1.0e-6;
constexpr float SAFE_INTERVAL = 1.0f;  // game seconds, for an interval that is no number above 0
}  // namespace

void SunRayProjectileBehavior::Fields(Engine::FieldVisitor& v) {
  v("splashArea", splashArea);
}

Engine::Vec2 SunRayProjectileBehavior::Position2D() const {
  const Engine::Vec3 at = GetGameObject().GetTransform().Position();
  return {at.x, at.y};
}

void SunRayProjectileBehavior::StandAt(Engine::Vec2 at) {
  GetGameObject().GetTransform().SetPosition({at.x, at.y, 0.0f});
}

void SunRayProjectileBehavior::Spawn(Enemy::EnemyBehavior* target) {
  Unsubscribe();
  target_ = {};
  const double now = Engine::Time::TimeSinceStart();
  spawnTime_ = now;
  lastDamageTime_ = now - FIRST_TICK_AGO;
  offset_ = Engine::Random::OnUnitCircle() * OFFSET_RADIUS;
  if (Engine::Transform* area = splashArea.Get()) {
    const float diameter = 2.0f * std::max(AdditionalDamageRadius, 0.0f);
    area->SetLocalScale({diameter, diameter, 1.0f});
    area->GetGameObject().SetActive(diameter > 0.0f);
  }
  if (target != nullptr && target->IsAlive()) {
    StandAt(target->Position2D());
    target_ = target;
    Subscribe(*target);
    LockOn();
  } else {
    const HeroStats hero = HeroStats::Read();
    Engine::Vec2 from = MISS_OFFSET;
    if (hero.player != nullptr) {
      const Engine::Vec3 at = hero.player->GetTransform().Position();
      from = Engine::Vec2{at.x, at.y} + MISS_OFFSET;
    }
    StandAt(from);
    Wait();
  }
  Tick(now);
}

void SunRayProjectileBehavior::Update() {
  Step(Engine::Time::DeltaTime(), Engine::Time::TimeSinceStart());
}

void SunRayProjectileBehavior::Step(float dt, double now) {
  if (mode_ == Mode::Idle) return;
  if ((mode_ == Mode::Chasing || mode_ == Mode::Locked) && TargetGone()) Retarget();
  if (mode_ == Mode::Chasing) {
    if (const Enemy::EnemyBehavior* target = target_.Get()) {
      chaseElapsed_ += dt;
      const float progress = chaseDuration_ > 0.0f ? std::min(chaseElapsed_ / chaseDuration_, 1.0f) : 1.0f;
      const float eased = Easing::EasingFunctions::ApplyEasing(progress, Easing::EasingType::SineIn);
      const Engine::Vec2 to = target->Position2D();
      StandAt(chaseFrom_ + (to - chaseFrom_) * eased);
      if (progress >= 1.0f) LockOn();
    }
  } else if (mode_ == Mode::Locked) {
    if (const Enemy::EnemyBehavior* target = target_.Get()) StandAt(target->Position2D() + offset_);
  }
  // A waiting ray burns around itself before it looks for a target, so an
  // enemy that walks into its splash feels it in the frame it arrives.
  Tick(now);
  if (mode_ != Mode::Idle && now > spawnTime_ + static_cast<double>(Lifetime)) {
    Stop();
    return;
  }
  if (mode_ == Mode::Waiting) {
    if (Enemy::EnemyBehavior* nearest = NearestTarget()) Chase(*nearest);
  }
}

float SunRayProjectileBehavior::SafeInterval() const {
  return std::isfinite(DamageInterval) && DamageInterval > 0.0f ? DamageInterval : SAFE_INTERVAL;
}

void SunRayProjectileBehavior::Tick(double now) {
  const float interval = SafeInterval();
  if (now + TICK_MARGIN < lastDamageTime_ + static_cast<double>(interval)) return;
  lastDamageTime_ = now;
  const float heroDamage = HeroStats::Read().damage;
  Enemy::EnemyBehavior* target = target_.Get();
  // The splash is gathered before anyone burns: a death changes the horde's
  // list, and may send the ray after another target.
  const bool splashes = AdditionalDamageRadius > 0.0f && AdditionalDamagePerSecond > 0.0f;
  if (splashes) EnemiesInRadius(Position2D(), AdditionalDamageRadius, splashScratch_);
  if (mode_ == Mode::Locked && target != nullptr && target->TakesHits()) {
    target->TakeDamage(interval * DamagePerSecond * heroDamage, SourceAbility);
  }
  if (!splashes) return;
  const float splash = interval * AdditionalDamagePerSecond * heroDamage;
  for (const Engine::Ref<Enemy::EnemyBehavior>& ref : splashScratch_) {
    Enemy::EnemyBehavior* enemy = ref.Get();
    if (enemy == nullptr || enemy == target || !enemy->TakesHits()) continue;
    enemy->TakeDamage(splash, SourceAbility);
  }
  splashScratch_.clear();
}

void SunRayProjectileBehavior::Chase(Enemy::EnemyBehavior& target) {
  Unsubscribe();
  target_ = &target;
  Subscribe(target);
  mode_ = Mode::Chasing;
  chaseFrom_ = Position2D();
  chaseElapsed_ = 0.0f;
  const float speed = Speed * HeroStats::Read().projectileSpeedMultiplier;
  const float distance = (target.Position2D() - chaseFrom_).Magnitude();
  // A ray without speed is on its target at once rather than never.
  chaseDuration_ = speed > MIN_CHASE_SPEED ? distance / speed : 0.0f;
  if (!(chaseDuration_ > 0.0f)) LockOn();
}

void SunRayProjectileBehavior::LockOn() {
  mode_ = Mode::Locked;
}

void SunRayProjectileBehavior::Wait() {
  Unsubscribe();
  target_ = {};
  mode_ = Mode::Waiting;
}

void SunRayProjectileBehavior::Retarget() {
  Wait();
  if (Enemy::EnemyBehavior* nearest = NearestTarget()) Chase(*nearest);
}

Enemy::EnemyBehavior* SunRayProjectileBehavior::NearestTarget() const {
  Enemy::EnemiesSpawner* spawner = Enemy::EnemiesSpawner::Instance();
  if (spawner == nullptr) return nullptr;
  // The one that died reads as dead already; one taken off the field is
  // inactive though still alive, and chasing it would hold the ray there.
  const Engine::Vec2 from = Position2D();
  Enemy::EnemyBehavior* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (const Engine::Ref<Enemy::EnemyBehavior>& ref : spawner->Enemies()) {
    Enemy::EnemyBehavior* enemy = ref.Get();
    if (enemy == nullptr || !enemy->IsAlive() || !enemy->GetGameObject().ActiveInHierarchy()) continue;
    const float d = (enemy->Position2D() - from).SqrMagnitude();
    if (d < best) {
      best = d;
      nearest = enemy;
    }
  }
  return nearest;
}

void SunRayProjectileBehavior::OnTargetDied() {
  if (mode_ == Mode::Idle) return;
  Retarget();
}

bool SunRayProjectileBehavior::TargetGone() const {
  const Enemy::EnemyBehavior* target = target_.Get();
  return target == nullptr || !target->IsAlive() || !target->GetGameObject().ActiveInHierarchy();
}

void SunRayProjectileBehavior::Subscribe(Enemy::EnemyBehavior& target) {
  diedHandle_ = target.onEnemyDied.Add([this](Enemy::EnemyBehavior*) { OnTargetDied(); });
}

void SunRayProjectileBehavior::Unsubscribe() {
  if (Enemy::EnemyBehavior* target = target_.Get(); target != nullptr && !diedHandle_.IsNull()) {
    target->onEnemyDied.Remove(diedHandle_);
  }
  diedHandle_ = {};
}

void SunRayProjectileBehavior::Stop() {
  Unsubscribe();
  target_ = {};
  mode_ = Mode::Idle;
  GetGameObject().SetActive(false);
}

void SunRayProjectileBehavior::OnDisable() {
  Unsubscribe();
  target_ = {};
  mode_ = Mode::Idle;
}

void SunRayProjectileBehavior::OnDestroy() {
  Unsubscribe();
}

}  // namespace Brannoch::Abilities
