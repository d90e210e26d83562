/*
 * Drives a mask boss that alternates between calling hands at the hero and a charging pose, and
 * that can fire a ring of shots. Play starts the Behaviour coroutine, which sets the rhythm;
 * PlaceHand and WaveAttack take their entities from two pools made in Awake. Every shot or hand
 * they launch is entered in inFlight_ by Remember and struck off by Forget when it finishes. Die
 * and OnDestroy use that list to unhook whatever is still out.
 */
#include "game/bosses/mask/EnemyMaskBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/bosses/mask/GroundHandPlacement.h"
#include "game/core/StageController.h"
#include "game/core/StageData.h"
#include "game/player/PlayerBehavior.h"

namespace Brannoch::Enemy {

namespace {

const int IS_CHARGING = Engine::Animator::StringToHash("Is Charging");

}  // namespace

void EnemyMaskBehavior::Fields(Engine::FieldVisitor& v) {
  EnemyBehavior::Fields(v);
  v("projectilePrefab", projectilePrefab);
  v("handPrefab", handPrefab);
  v("attackCooldown", attackCooldown);
  v("projectilesCount", projectilesCount);
  v("animator", animator);
  v("handDamage", handDamage);
  v("handSpeed", handSpeed);
}

void EnemyMaskBehavior::Awake() {
  EnemyBehavior::Awake();
  if (Engine::GameObject* shot = projectilePrefab.Get()) {
    // The pool is sized for three full rings: 8 shots a ring gives 24. The max keeps the size at 3
    // or more when projectilesCount is 0 or negative.
    projectilePool_ = std::make_unique<Pool::PoolComponent<EnemyMaskProjectile>>(PROJECTILE_POOL, *shot,
                                                                                 3 * std::max(1, projectilesCount));
  } else {
    Engine::Log::Write(Engine::LogLevel::Warning, "mask.no_projectile",
                       "mask '" + GetGameObject().Name() + "': no projectile template; its ring fires nothing");
  }
  if (Engine::GameObject* hand = handPrefab.Get()) {
    handPool_ = std::make_unique<Pool::PoolComponent<EnemyMaskHandBehavior>>(HAND_POOL, *hand, 6);
  } else {
    Engine::Log::Write(Engine::LogLevel::Warning, "mask.no_hand",
                       "mask '" + GetGameObject().Name() + "': no hand template; it calls no hands");
  }
}

void EnemyMaskBehavior::OnDestroy() {
  // The shots outlive nothing of the mask: their news would reach a freed owner.
  for (Flying& flying : inFlight_) {
    if (SimpleEnemyProjectileBehavior* projectile = flying.projectile.Get()) {
      projectile->onFinished.Remove(flying.finished);
    }
  }
  inFlight_.clear();
  EnemyBehavior::OnDestroy();
}

void EnemyMaskBehavior::Play() {
  EnemyBehavior::Play();
  // Play may come again on a mask that is already running; without this stop, two cycles would run
  // side by side.
  StopRoutine(routine_);
  SetCharging(false);
  routine_ = StartRoutine(Behaviour());
}

bool EnemyMaskBehavior::IsCharging() const {
  const Engine::Animator* a = animator.Get();
  return a != nullptr && a->GetBool(IS_CHARGING);
}

void EnemyMaskBehavior::SetCharging(bool charging) {
  if (Engine::Animator* a = animator.Get()) a->SetBool(IS_CHARGING, charging);
}

// One round waits attackCooldown three times: before the hands, after them, and while charging.
// With a cooldown of 3 s that makes 9 s, plus BETWEEN_HANDS for each hand. IsAlive is read only at
// the top of a round, so a death in the middle relies on Die stopping the routines.
Engine::Routine EnemyMaskBehavior::Behaviour() {
  while (true) {
    if (!IsAlive()) co_return;
    co_await Engine::WaitForSeconds{attackCooldown};

    IsMoving = false;
    for (int32_t i = 0; i < HANDS_PER_VOLLEY; ++i) {
      // The result is not used: when no hand can be placed, the pause still follows and the rhythm
      // stays the same.
      PlaceHand();
      co_await Engine::WaitForSeconds{BETWEEN_HANDS};
    }
    IsMoving = true;
    co_await Engine::WaitForSeconds{attackCooldown};

    IsMoving = false;
    SetCharging(true);
    co_await Engine::WaitForSeconds{attackCooldown};
    SetCharging(false);
    IsMoving = true;
  }
}

EnemyMaskHandBehavior* EnemyMaskBehavior::PlaceHand() {
  if (!IsAlive() || IsDying() || handPool_ == nullptr || PlayerBehavior::Player() == nullptr) return nullptr;
  const StageData* stage = StageController::Stage();
  // handDamage is a factor on the stage's enemy damage: 2 with a stage value of 1.5 deals 3.
  // Without a stage the factor stands alone.
  const float damageNow = handDamage * (stage != nullptr ? stage->enemyDamage : 1.0f);
  const Engine::Vec3 hero = PlayerBehavior::Player()->GetTransform().Position();
  EnemyMaskHandBehavior* hand =
      GroundHandPlacement::Place(*GetWorld(), *handPool_, {hero.x, hero.y}, damageNow, handSpeed);
  if (hand != nullptr) Remember(*hand);
  return hand;
}

void EnemyMaskBehavior::WaveAttack() {
  // The charging animation may still be playing out on a mask that just died.
  if (!IsAlive() || IsDying() || projectilePool_ == nullptr) return;
  if (projectilesCount <= 0) return;  // a ring of nothing fires nothing
  const Engine::Vec3 at = GetTransform().Position();
  Engine::Vec2 aim = PlayerBehavior::CenterPosition() - Engine::Vec2{at.x, at.y};
  const float length = aim.Magnitude();
  // A hero standing on the mask's own position gives no direction, and dividing by that length
  // would spoil the aim, so the ring then starts along +x.
  aim = length > 1e-5f ? aim / length : Engine::Vec2{1.0f, 0.0f};
  // The shots share the full circle evenly, the first one straight at the hero: 8 shots make steps
  // of 45 degrees, at 0, 45 and so on up to 315.
  const float step = 360.0f / static_cast<float>(projectilesCount);
  for (int32_t i = 0; i < projectilesCount; ++i) {
    EnemyMaskProjectile* projectile = projectilePool_->GetEntity();
    // When the pool has nothing to give, the ring stays incomplete; the shots already launched fly
    // on and are remembered.
    if (projectile == nullptr) return;
    projectile->Init({at.x, at.y}, aim.Rotated(step * static_cast<float>(i)));
    projectile->SetDamage(GetDamage());
    Remember(*projectile);
  }
}

void EnemyMaskBehavior::Remember(SimpleEnemyProjectileBehavior& projectile) {
  // A pooled shot handed out again is the same object: one entry for it.
  Forget(&projectile);
  // The callback holds a Ref and not a raw pointer, so it checks that the mask still exists before
  // touching it.
  Engine::Ref<EnemyMaskBehavior> self(this);
  const Engine::EventHandle handle = projectile.onFinished.Add([self](SimpleEnemyProjectileBehavior* finished) {
    if (EnemyMaskBehavior* mask = self.Get()) mask->Forget(finished);
  });
  inFlight_.push_back({Engine::Ref<SimpleEnemyProjectileBehavior>(&projectile), handle});
}

// Takes the handler off the shot and drops its entry; an unknown shot changes nothing. Stopping at
// the first match is enough because Remember calls this before adding, which keeps one entry per
// shot.
void EnemyMaskBehavior::Forget(SimpleEnemyProjectileBehavior* projectile) {
  for (size_t i = 0; i < inFlight_.size(); ++i) {
    if (inFlight_[i].projectile.Get() != projectile) continue;
    projectile->onFinished.Remove(inFlight_[i].finished);
    inFlight_.erase(inFlight_.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void EnemyMaskBehavior::Die(bool flash) {
  // Must be read before the base Die, so that a second call does not repeat the teardown.
  if (IsDying()) return;
  EnemyBehavior::Die(flash);
  StopAllRoutines();
  routine_ = {};
  SetCharging(false);
  IsMoving = false;
  // A snapshot: putting a shot away must not change the list being walked.
  std::vector<Flying> flying;
  flying.swap(inFlight_);
  for (Flying& entry : flying) {
    SimpleEnemyProjectileBehavior* projectile = entry.projectile.Get();
    if (projectile == nullptr) continue;
    // Unhooked before Disable, so that putting the shot away cannot call back into Forget.
    projectile->onFinished.Remove(entry.finished);
    projectile->Disable();
  }
  // The pools go last, after their entities in flight were disabled. The pointers stay set, so the
  // alive and dying tests in PlaceHand and WaveAttack, not their null tests, are what keep a late
  // animation event away from a destroyed pool.
  if (projectilePool_) projectilePool_->Destroy();
  if (handPool_) handPool_->Destroy();
}

}  // namespace Brannoch::Enemy
