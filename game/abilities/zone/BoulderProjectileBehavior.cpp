/*
 * Moves a companion that chases a living enemy near the hero, or keeps around the hero when it has
 * none. Update feeds Step, which runs down two timers, settles the target, derives Direction from
 * it and then moves, scales and animates. Attacks come from two places: Step, once the target is
 * close and the cooldown is over, and trigger contact, which does not wait for the cooldown. Place
 * resets direction, target and timers for a new start.
 */
#include "game/abilities/zone/BoulderProjectileBehavior.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Time.h"
#include "game/abilities/common/EnemyQueries.h"

namespace Brannoch::Abilities {

void BoulderProjectileBehavior::Fields(Engine::FieldVisitor& v) {
  v("boulderTransform", boulderTransform);
  v("wolfAnimator", wolfAnimator);
  v("moveXParam", moveXParam);
  v("moveYParam", moveYParam);
  v("attackTrigger", attackTrigger);
  v("kickBack", kickBack);
  v("followDistance", followDistance);
  v("detectEnemyRange", detectEnemyRange);
  v("attackRange", attackRange);
  v("attackCooldown", attackCooldown);
  v("animatorDamp", animatorDamp);
  v("retargetDelay", retargetDelay);
}

Engine::Vec2 BoulderProjectileBehavior::Position2D() const {
  const Engine::Vec3 p = GetGameObject().GetTransform().Position();
  return {p.x, p.y};
}

Engine::Rect BoulderProjectileBehavior::GetBounds() const {
  const Engine::Vec2 p = Position2D();
  return {p.x, p.y, 0.0f, 0.0f};
}

void BoulderProjectileBehavior::Place(Engine::Vec2 position) {
  GetGameObject().GetTransform().SetPosition({position.x, position.y, 0.0f});
  Direction = {SQRT_HALF, SQRT_HALF, 0.0f};
  currentTarget_ = nullptr;
  // With both timers at zero, the next Step may choose a target and attack at once.
  attackTimer_ = 0.0f;
  retargetTimer_ = 0.0f;
}

void BoulderProjectileBehavior::Update() {
  Step(Engine::Time::DeltaTime(), HeroStats::Read());
}

bool BoulderProjectileBehavior::NeedsTarget(Engine::Vec2 heroCenter) const {
  const Enemy::EnemyBehavior* target = currentTarget_.Get();
  if (target == nullptr || !target->IsAlive() || !target->GetGameObject().ActiveInHierarchy()) return true;
  const Engine::Vec3 p = target->GetGameObject().GetTransform().Position();
  // Measured from the hero, not from the companion, so it gives up enemies the hero has left
  // behind. With a range of 5, an enemy 6 units away gives 36 against 25 and is dropped.
  return (Engine::Vec2{p.x, p.y} - heroCenter).SqrMagnitude() > detectEnemyRange * detectEnemyRange;
}

// The candidates are those around the hero, but the one nearest to the companion wins. When none
// is found the target becomes null and the delay starts all the same, which limits how often an
// empty area is searched.
void BoulderProjectileBehavior::ChooseTarget(Engine::Vec2 heroCenter) {
  EnemiesInRadius(heroCenter, detectEnemyRange, inRange_);
  const Engine::Vec2 self = Position2D();
  Enemy::EnemyBehavior* best = nullptr;
  float bestSqr = std::numeric_limits<float>::infinity();
  for (const Engine::Ref<Enemy::EnemyBehavior>& ref : inRange_) {
    Enemy::EnemyBehavior* enemy = ref.Get();
    if (enemy == nullptr || !enemy->IsAlive()) continue;
    const Engine::Vec3 p = enemy->GetGameObject().GetTransform().Position();
    const float sqr = (Engine::Vec2{p.x, p.y} - self).SqrMagnitude();
    if (sqr < bestSqr) {
      bestSqr = sqr;
      best = enemy;
    }
  }
  currentTarget_ = best;
  retargetTimer_ = retargetDelay;
}

void BoulderProjectileBehavior::Step(float dt, const HeroStats& hero) {
  attackTimer_ -= dt;
  retargetTimer_ -= dt;
  if (NeedsTarget(hero.center)) {
    // A living target that has left the range is still chased until this delay is over.
    if (retargetTimer_ <= 0.0f) {
      ChooseTarget(hero.center);
    } else if (currentTarget_.Get() != nullptr && !currentTarget_->IsAlive()) {
      currentTarget_ = nullptr;  // a dead target is not chased while the next choice waits
    }
  }

  const Engine::Vec2 self = Position2D();
  if (const Enemy::EnemyBehavior* target = currentTarget_.Get(); target != nullptr && target->IsAlive()) {
    const Engine::Vec2 toTarget = target->Center() - self;
    const float distance = toTarget.Magnitude();
    // Nearer than this the old direction is kept, which avoids dividing by a distance close to
    // zero and carries the companion on through its target.
    if (distance >= HEAD_ON_DISTANCE) Direction = {toTarget.x / distance, toTarget.y / distance, 0.0f};
    if (distance <= attackRange && attackTimer_ <= 0.0f) PlayAttack();
  } else {
    const Engine::Vec2 toHero = hero.center - self;
    const float distance = toHero.Magnitude();
    // Three zones: beyond followDistance it heads straight for the hero, nearer it circles, and
    // within CIRCLE_DISTANCE it keeps its direction. With the hero 2 units to the right, circling
    // gives (0, -1), straight down.
    if (distance > followDistance) {
      Direction = {toHero.x / distance, toHero.y / distance, 0.0f};
    } else if (distance > CIRCLE_DISTANCE) {
      // Across the hero-ward direction, a quarter turn clockwise of it, so
      // that the companion goes round the hero counter-clockwise.
      Direction = {toHero.y / distance, -toHero.x / distance, 0.0f};
    }
  }

  Engine::Transform& transform = GetGameObject().GetTransform();
  // The hero's multipliers are applied on each step, so a change acts on a companion already in
  // play.
  const float step = dt * Speed * hero.projectileSpeedMultiplier;
  transform.SetPosition(transform.Position() + Direction * step);
  const float scale = Size * hero.sizeMultiplier;
  transform.SetLocalScale({scale, scale, scale});
  // Undoes any turn of the body; the heading is shown through the animator's move parameters
  // instead.
  if (Engine::Transform* body = boulderTransform.Get()) body->SetRotation(0.0f);
  Animate(dt);
}

void BoulderProjectileBehavior::Animate(float dt) {
  Engine::Animator* animator = wolfAnimator.Get();
  if (animator == nullptr) return;
  animator->SetFloat(moveXParam, Direction.x, animatorDamp, dt);
  animator->SetFloat(moveYParam, Direction.y, animatorDamp, dt);
}

// The cooldown restarts and the attack is counted even without an animator. The move parameters
// are set here without damping, so that the attack faces the current direction instead of one
// still catching up.
void BoulderProjectileBehavior::PlayAttack() {
  attackTimer_ = attackCooldown;
  ++attacksPlayed_;
  Engine::Animator* animator = wolfAnimator.Get();
  if (animator == nullptr) return;
  animator->SetFloat(moveXParam, Direction.x);
  animator->SetFloat(moveYParam, Direction.y);
  animator->SetTrigger(attackTrigger);
}

void BoulderProjectileBehavior::OnTriggerEnter2D(Engine::Collider2D& other) {
  // The search goes up through the parents, since the collider touched may sit on a child of the
  // enemy's object.
  const Enemy::EnemyBehavior* enemy = other.GetGameObject().GetComponentInParent<Enemy::EnemyBehavior>();
  if (enemy != nullptr && enemy->IsAlive()) PlayAttack();
}

}  // namespace Brannoch::Abilities
