/*
 * Update runs one move at a time: Choose picks it, Enter stamps its end time, and the switch in
 * Update carries it out when that time comes. A summon or a melee swing leads through a timed
 * pause back to Choose, while a charge passes through an aiming stage and a dash before it rests.
 * The three cooldown stamps, the charge count and the phase tracker are shared by these steps and
 * outlive a single move. Play has to run before anything happens, because Update does nothing
 * while the move is Idle.
 */
#include "game/enemies/MeleeMiniBossBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/bosses/TelegraphRegistry.h"
#include "game/enemies/AuthoredChecks.h"
#include "game/core/StageController.h"
#include "game/core/StageData.h"
#include "game/field/StageFieldManager.h"
#include "game/player/PlayerBehavior.h"

namespace Brannoch::Enemy {

namespace {

// The pauses between its moves, seconds.
constexpr double FIRST_MOVE_DELAY = 0.5;
constexpr double MELEE_WIND_UP = 0.25;
constexpr double AFTER_MELEE = 0.25;
constexpr double AFTER_CHARGE = 0.4;
constexpr double AFTER_SUMMON = 0.3;
// A dash hurts within this share of the melee range.
constexpr float CHARGE_REACH = 0.9f;

const int MELEE_TRIGGER = Engine::Animator::StringToHash("Melee");
const int IS_CHARGING = Engine::Animator::StringToHash("IsCharging");

// Gives a zero vector when the two points practically coincide, which avoids a division by zero.
// Callers must cope with that: Face ignores it, and the charge warning puts straight up in its
// place.
Engine::Vec2 Toward(Engine::Vec2 from, Engine::Vec2 to) {
  const Engine::Vec2 d = to - from;
  const float length = d.Magnitude();
  return length > 1e-5f ? d / length : Engine::Vec2{};
}

}  // namespace

void MeleeMiniBossBehavior::Fields(Engine::FieldVisitor& v) {
  EnemyBehavior::Fields(v);
  v("meleeRange", meleeRange);
  v("meleeCooldown", meleeCooldown);
  v("meleeDamageMultiplier", meleeDamageMultiplier);
  v("chargeSprite", chargeSprite);
  v("fenceOffset", fenceOffset);
  v("chargeWarningDuration", chargeWarningDuration);
  v("chargeDuration", chargeDuration);
  v("chargeSpeed", chargeSpeed);
  v("chargeCooldown", chargeCooldown);
  v("chargeDamageMultiplier", chargeDamageMultiplier);
  v("maxChargeCount", maxChargeCount);
  v("enableSpawn", enableSpawn);
  v("spawnedEnemyType", spawnedEnemyType);
  v("spawnedEnemiesCount", spawnedEnemiesCount);
  v("spawnCooldown", spawnCooldown);
  v("warningDuration", warningDuration);
  v("secondPhase", secondPhase);
}

void MeleeMiniBossBehavior::CheckFields(Engine::ReadContext& ctx) {
  RequireAbove(ctx, "meleeRange", meleeRange, 0.0f, 1.2f);
  RequireAbove(ctx, "meleeCooldown", meleeCooldown, 0.0f, 1.0f);
  RequireAbove(ctx, "chargeWarningDuration", chargeWarningDuration, 0.0f, 0.6f, true);
  RequireAbove(ctx, "chargeDuration", chargeDuration, 0.0f, 0.7f);
  RequireAbove(ctx, "chargeSpeed", chargeSpeed, 0.0f, 7.0f);
  RequireAbove(ctx, "chargeCooldown", chargeCooldown, 0.0f, 5.0f);
  RequireAtLeast(ctx, "maxChargeCount", maxChargeCount, 0, 0);
  RequireAtLeast(ctx, "spawnedEnemiesCount", spawnedEnemiesCount, 0, 0);
  RequireAbove(ctx, "spawnCooldown", spawnCooldown, 0.0f, 8.0f);
  RequireAbove(ctx, "warningDuration", warningDuration, 0.0f, 0.5f, true);
  secondPhase.Check(ctx);
}

double MeleeMiniBossBehavior::Now() const {
  return Engine::Time::TimeSinceStart();
}

// Shared by Play and Die, so a new life and a death both clear the summon, the lane, the stripe
// and the animator flags. It leaves move_ alone; each caller sets that itself afterwards.
void MeleeMiniBossBehavior::Reset() {
  summons_.Cancel();
  if (Engine::World* world = GetWorld()) TelegraphRegistry::Of(*world).ClearLane(this);
  isCharging_ = false;
  currentChargeCount_ = 0;
  ShowStripe(false);
  if (Engine::Animator* animator = enemyAnimator.Get()) {
    animator->SetBool(IS_CHARGING, false);
    // A swing asked for and not yet played must not play in the dissolve or the next life.
    animator->ResetTrigger(MELEE_TRIGGER);
  }
}

void MeleeMiniBossBehavior::Play() {
  EnemyBehavior::Play();
  Reset();
  phase_.Reset(enemyAnimator.Get());
  const double now = Now();
  // Cooldowns count from the start of the life, not from zero. With a melee cooldown of 1 s the
  // brute starts choosing after 0.5 s, but can't swing until more than 1 s has passed.
  lastMeleeTime_ = lastChargeTime_ = lastSpawnTime_ = now;
  Enter(Move::Starting, FIRST_MOVE_DELAY);
}

void MeleeMiniBossBehavior::Die(bool flash) {
  Reset();
  // Idle makes Update return at once, so a wind-up or dash that was under way never reaches its
  // end.
  move_ = Move::Idle;
  EnemyBehavior::Die(flash);
}

void MeleeMiniBossBehavior::OnDisable() {
  EnemyBehavior::OnDisable();
  if (Engine::World* world = GetWorld()) TelegraphRegistry::Of(*world).ClearLane(this);
}

void MeleeMiniBossBehavior::Enter(Move move, double seconds) {
  move_ = move;
  moveEnds_ = Now() + seconds;
}

void MeleeMiniBossBehavior::Face(Engine::Vec2 direction) {
  // A near-zero direction keeps the last facing rather than feeding the animator a meaningless
  // one.
  if (direction.SqrMagnitude() < 0.001f) return;
  if (Engine::Animator* animator = enemyAnimator.Get()) {
    animator->SetFloat("MoveX", direction.x);
    animator->SetFloat("MoveY", direction.y);
  }
}

void MeleeMiniBossBehavior::ShowStripe(bool shown) {
  if (Engine::SpriteRenderer* stripe = chargeSprite.Get()) stripe->GetGameObject().SetActive(shown);
}

void MeleeMiniBossBehavior::HurtHero(float multiplier) {
  PlayerBehavior* hero = PlayerBehavior::Player();
  if (hero == nullptr) return;
  const StageData* stage = StageController::Stage();
  // With no stage loaded the base damage is 1, so the multiplier alone decides. A stage damage of
  // 10 with a multiplier of 1.5 takes 15.
  hero->TakeDamage((stage != nullptr ? stage->enemyDamage : 1.0f) * multiplier);
}

void MeleeMiniBossBehavior::Update() {
  if (!IsAlive() || IsDying() || move_ == Move::Idle) return;
  // Enters returns true once per life, so the multiplier is applied to the current speed a single
  // time and doesn't compound from frame to frame.
  if (phase_.Enters(secondPhase, HP(), MaxHP(), enemyAnimator.Get())) SetSpeed(Speed() * secondPhase.speedMultiplier);
  const double now = Now();
  const Engine::Vec2 hero = PlayerBehavior::CenterPosition();
  switch (move_) {
    case Move::Idle:
      return;
    case Move::Starting:
    case Move::Resting:
    case Move::Summoning:
      if (now >= moveEnds_) Choose(now, hero);
      return;
    case Move::Chasing:
      Choose(now, hero);
      return;
    case Move::MeleeWindUp:
      if (now < moveEnds_) return;
      // Reach is measured at the end of the wind-up, not when the swing was chosen, so a hero who
      // steps away within that quarter second isn't hit.
      StrikeIfInReach(hero);
      Enter(Move::Resting, AFTER_MELEE);
      return;
    case Move::ChargeWarning: {
      // The aim follows the hero on each frame of the warning. Charging doesn't touch it again, so
      // the dash keeps the direction of the last warning frame and can be sidestepped.
      chargeDirection_ = Toward(Center(), hero);
      if (chargeDirection_.SqrMagnitude() == 0.0f) chargeDirection_ = {0.0f, 1.0f};
      // The angle is measured from up, counterclockwise: a dash up (0, 1) gives 0 degrees and a
      // dash right (1, 0) gives -90.
      if (Engine::SpriteRenderer* stripe = chargeSprite.Get()) {
        // The stripe's up axis along the dash.
        const float degrees = std::atan2(-chargeDirection_.x, chargeDirection_.y) * 57.2957795f;
        stripe->GetTransform().SetRotation(degrees);
      }
      Face(chargeDirection_);
      // The lane is as long as the dash and as wide as its hurting circle: with the defaults 7 *
      // 0.7 = 4.9 long and 2 * 1.2 * 0.9 = 2.16 wide. It stays up during the dash and is cleared
      // when that ends.
      TelegraphRegistry::Of(*GetWorld())
          .SetLane(this, Center(), chargeDirection_, chargeSpeed * chargeDuration, 2.0f * meleeRange * CHARGE_REACH);
      if (now < moveEnds_) return;
      ShowStripe(false);
      if (Engine::Animator* animator = enemyAnimator.Get()) animator->SetBool(IS_CHARGING, true);
      Enter(Move::Charging, chargeDuration);
      return;
    }
    case Move::Charging:
      // The step comes before the time check, so the frame in which the dash runs out still moves
      // and can still hit.
      StepCharge(Engine::Time::DeltaTime(), hero);
      if (now < moveEnds_) return;
      if (Engine::Animator* animator = enemyAnimator.Get()) animator->SetBool(IS_CHARGING, false);
      isCharging_ = false;
      IsMoving = true;
      TelegraphRegistry::Of(*GetWorld()).ClearLane(this);
      Enter(Move::Resting, AFTER_CHARGE);
      return;
  }
}

// The order of the tests is the priority: a summon first, then a swing within reach, then a charge
// from beyond it, and otherwise walking on. Chasing calls this every frame, so a cooldown that
// runs out is noticed at once.
void MeleeMiniBossBehavior::Choose(double now, Engine::Vec2 hero) {
  IsMoving = true;
  const Engine::Vec2 toHero = Toward(Center(), hero);
  Face(toHero);
  if (enableSpawn && now > lastSpawnTime_ + phase_.Cooldown(secondPhase, spawnCooldown)) {
    // Without an arena nothing comes; the next call waits the cooldown again either way.
    summons_.Begin(*this, spawnedEnemyType, spawnedEnemiesCount, warningDuration);
    lastSpawnTime_ = now;
    // The rest is added to the warning, so the defaults hold the next choice back for 0.5 + 0.3 =
    // 0.8 s.
    Enter(Move::Summoning, warningDuration + AFTER_SUMMON);
    return;
  }
  const float d2 = (hero - Center()).SqrMagnitude();
  const float reach2 = meleeRange * meleeRange;
  // Coming within reach gives its charges back, whether or not it strikes.
  if (d2 <= reach2) currentChargeCount_ = 0;
  if (now > lastMeleeTime_ + phase_.Cooldown(secondPhase, meleeCooldown) && d2 <= reach2 && !isCharging_) {
    lastMeleeTime_ = now;
    if (Engine::Animator* animator = enemyAnimator.Get()) animator->SetTrigger(MELEE_TRIGGER);
    Enter(Move::MeleeWindUp, MELEE_WIND_UP);
    return;
  }
  // The phase scales the cooldown at the moment of the test, so a change of phase also shortens a
  // wait already running: 5 s at a multiplier of 0.6 is over after 3 s. With maxChargeCount at 2,
  // a hero who stays out of reach faces two charges and then only the chase; at 0 it never
  // charges.
  if (now > lastChargeTime_ + phase_.Cooldown(secondPhase, chargeCooldown) && d2 > reach2 &&
      currentChargeCount_ < maxChargeCount && !isCharging_) {
    // StepCharge moves the transform itself, so IsMoving stays false through the warning and the
    // dash.
    IsMoving = false;
    isCharging_ = true;
    lastChargeTime_ = now;
    currentChargeCount_ = std::min(currentChargeCount_ + 1, maxChargeCount);
    // Only a starting value: the first warning frame aims it before the dash can use it.
    chargeDirection_ = {0.0f, 1.0f};
    chargeLanded_ = false;
    ShowStripe(true);
    Enter(Move::ChargeWarning, chargeWarningDuration);
    return;
  }
  // Chasing has no end time, so the move is set directly and moveEnds_ is left stale.
  move_ = Move::Chasing;
}

void MeleeMiniBossBehavior::StrikeIfInReach(Engine::Vec2 hero) {
  if ((hero - Center()).SqrMagnitude() <= meleeRange * meleeRange) HurtHero(meleeDamageMultiplier);
  // A swing that misses gives the charges back too.
  currentChargeCount_ = 0;
}

void MeleeMiniBossBehavior::StepCharge(float dt, Engine::Vec2 hero) {
  Engine::Transform& t = GetTransform();
  const Engine::Vec3 at = t.Position();
  const Engine::Vec2 next{at.x + chargeDirection_.x * chargeSpeed * dt, at.y + chargeDirection_.y * chargeSpeed * dt};
  const StageFieldManager* field = GetWorld()->Services().Get<StageFieldManager>();
  // A refused step leaves the brute where it is, but the dash still runs out its time against the
  // fence. Without a field service nothing bounds it.
  if (field == nullptr || field->ValidatePosition(next, fenceOffset, true)) t.SetPosition({next.x, next.y, at.z});
  // Once per dash: the hero has no invulnerable frames, and a hit on every
  // frame of a 0.7 s dash would be forty hits.
  const float reach = CHARGE_REACH * meleeRange;
  // Tested from the position after the step. With the defaults the reach is 0.9 * 1.2 = 1.08, a
  // little less than that of a swing.
  if (!chargeLanded_ && (hero - Center()).SqrMagnitude() <= reach * reach) {
    chargeLanded_ = true;
    HurtHero(chargeDamageMultiplier);
  }
}

}  // namespace Brannoch::Enemy
