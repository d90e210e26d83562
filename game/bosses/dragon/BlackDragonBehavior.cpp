/*
 * Drives the dragon as a state machine stepped by Update. After an opening pause each cycle goes
 * through breath, cooldown, an optional sweep, a run of charges and the burning ground, then
 * starts again. move_ holds the current step and moveEnds_ its deadline, while breath, sweep and
 * charges share elapsed_ and restart it when they begin. The breath and the burning ground end on
 * a finished flag, or on a time limit if the flag does not come. Phase 2 overwrites the tuning
 * fields in place, so Play restores them from the copies made in Awake.
 */
#include "game/bosses/dragon/BlackDragonBehavior.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/StringHash.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/bosses/TelegraphRegistry.h"
#include "game/core/GameController.h"
#include "game/core/StageController.h"
#include "game/core/StageData.h"
#include "game/field/StageFieldManager.h"
#include "game/player/PlayerBehavior.h"
#include "game/services/audio/IAudioManager.h"

namespace Brannoch::Enemy {

namespace {

// The pauses of the cycle, seconds.
constexpr double FIRST_MOVE_DELAY = 1.0;
constexpr double AFTER_SWEEP = 0.8;
constexpr double AFTER_CHARGE = 0.3;
// How the breath's aim closes on the hero: this share of the gap a second.
constexpr float BREATH_TURN_RATE = 6.0f;
// A dash step shorter than this (squared) drops no trail: the dragon stands at the wall.
constexpr float TRAIL_MIN_STEP_SQR = 0.001f;
// Lava lands this far from the hero, and this far inside the field and the fence.
constexpr float LAVA_MIN_DISTANCE = 1.5f;
constexpr float LAVA_MAX_DISTANCE = 3.0f;
constexpr Engine::Vec2 LAVA_FIELD_OFFSET{1.0f, 1.0f};
// What phase 2 changes, once.
constexpr int32_t PHASE2_EXTRA_CHARGES = 1;
constexpr int32_t PHASE2_EXTRA_LAVA = 2;
constexpr float PHASE2_COOLDOWN_FACTOR = 0.7f;
constexpr float PHASE2_CHARGE_SPEED_FACTOR = 1.25f;
constexpr float DEGREES_TO_RADIANS = 0.0174532925f;
constexpr float RADIANS_TO_DEGREES = 57.2957795f;

const int IS_CHARGING = Engine::Animator::StringToHash("IsCharging");
const int IS_BREATHING = Engine::Animator::StringToHash("IsBreathing");
const int IS_BURNING_GROUND = Engine::Animator::StringToHash("IsBurningGround");
const int MOVE_X = Engine::Animator::StringToHash("MoveX");
const int MOVE_Y = Engine::Animator::StringToHash("MoveY");

constexpr int32_t FIRE_SOUND = Engine::StringHash("Dragon Fire");
constexpr int32_t SWEEP_SOUND = Engine::StringHash("Dragon Sweep Breath");
constexpr int32_t DASH_SOUND = Engine::StringHash("Dragon Charge Dash");
constexpr int32_t LAVA_SOUND = Engine::StringHash("Dragon Lava");

// Vectors of length 1e-5 or less become zero instead of being divided by almost nothing. Callers
// therefore test the result for zero to learn that there is no direction.
Engine::Vec2 Normalised(Engine::Vec2 v) {
  const float length = v.Magnitude();
  return length > 1e-5f ? v / length : Engine::Vec2{};
}

// The lane owner of the breath, apart from the charge's (one lane per owner).
const void* BreathLaneOwner(const BlackDragonBehavior* dragon) {
  // The address one byte into the dragon serves as a second key and is not read through. It must
  // stay different from this, or the breath's lane and the charge's lane would replace each other.
  return reinterpret_cast<const char*>(dragon) + 1;
}

}  // namespace

void BlackDragonBehavior::Fields(Engine::FieldVisitor& v) {
  EnemyBehavior::Fields(v);
  v("fenceOffset", fenceOffset);
  v("phase2HpPercent", phase2HpPercent);
  v("fireProjectilePrefab", fireProjectilePrefab);
  v("fireProjectilesPerShot", fireProjectilesPerShot);
  v("fireSpreadAngle", fireSpreadAngle);
  v("fireProjectileSpeed", fireProjectileSpeed);
  v("fireProjectileLifeTime", fireProjectileLifeTime);
  v("fireBreathCooldown", fireBreathCooldown);
  v("fireBreathInterval", fireBreathInterval);
  v("enableSweep", enableSweep);
  v("sweepDuration", sweepDuration);
  v("sweepRotateSpeed", sweepRotateSpeed);
  v("sweepFireInterval", sweepFireInterval);
  v("sweepFireSpreadAngle", sweepFireSpreadAngle);
  v("chargeSprite", chargeSprite);
  v("chargeSpriteDistance", chargeSpriteDistance);
  v("chargeWarningDuration", chargeWarningDuration);
  v("chargeMovementDuration", chargeMovementDuration);
  v("chargeMovementSpeed", chargeMovementSpeed);
  v("chargesCount", chargesCount);
  v("larvaPrefab", larvaPrefab);
  v("lavaCount", lavaCount);
  v("lavaLifetime", lavaLifetime);
  v("lavaSpawnInterval", lavaSpawnInterval);
  v("chargeLarvaPrefab", chargeLarvaPrefab);
  v("chargeFireInterval", chargeFireInterval);
  v("chargeFireLifetime", chargeFireLifetime);
  v("mouthOffset", mouthOffset);
  v("animationWaitLimit", animationWaitLimit);
  v("phase2SummonType", phase2SummonType);
  v("phase2SummonsCount", phase2SummonsCount);
  v("phase2SummonWarning", phase2SummonWarning);
}

void BlackDragonBehavior::Awake() {
  EnemyBehavior::Awake();
  // A prefab left empty leaves its pool null, and the code that fires or drops from it then does
  // nothing; the cycle itself goes on.
  if (Engine::GameObject* shot = fireProjectilePrefab.Get()) {
    firePool_ = std::make_unique<Pool::PoolComponent<SimpleEnemyProjectileBehavior>>(*shot, FIRE_POOL_SIZE);
  }
  if (Engine::GameObject* patch = larvaPrefab.Get()) {
    lavaPool_ = std::make_unique<Pool::PoolComponent<DragonLarvaVfxBehavior>>(*patch, LAVA_POOL_SIZE);
  }
  if (Engine::GameObject* trail = chargeLarvaPrefab.Get()) {
    chargeFirePool_ = std::make_unique<Pool::PoolComponent<DragonLarvaVfxBehavior>>(*trail, CHARGE_FIRE_POOL_SIZE);
  }
  // Copies of the authored values, taken before UpdatePhase can change the fields. A new field
  // changed by phase 2 needs its copy here and its restoring line in Play.
  baseFireCooldown_ = fireBreathCooldown;
  baseCharges_ = chargesCount;
  baseLava_ = lavaCount;
  baseChargeSpeed_ = chargeMovementSpeed;
  // The full size is kept because the charge warning overwrites the stripe's length as it grows.
  if (Engine::SpriteRenderer* stripe = chargeSprite.Get()) stripeSize_ = stripe->size;
}

double BlackDragonBehavior::Now() const {
  return Engine::Time::TimeSinceStart();
}

// Sets the step and its deadline together, for steps that end by the clock. Sweep, warning and
// dash set move_ alone, since they measure themselves with elapsed_.
void BlackDragonBehavior::Enter(Move move, double seconds) {
  move_ = move;
  moveEnds_ = Now() + seconds;
}

void BlackDragonBehavior::SetBool(int id, bool value) {
  if (Engine::Animator* animator = enemyAnimator.Get()) animator->SetBool(id, value);
}

void BlackDragonBehavior::PlaySound(int32_t hash) {
  if (Audio::IAudioManager* audio = GameController::AudioManager()) audio->PlaySound(hash, 1.0f, 1.0f);
}

void BlackDragonBehavior::Face(Engine::Vec2 direction) {
  const Engine::Vec2 unit = Normalised(direction);
  if (Engine::Animator* animator = enemyAnimator.Get()) {
    animator->SetFloat(MOVE_X, unit.x);
    animator->SetFloat(MOVE_Y, unit.y);
  }
}

Engine::Vec2 BlackDragonBehavior::Toward(Engine::Vec2 target) const {
  return Normalised(target - Center());
}

// ---- life ----

void BlackDragonBehavior::Play() {
  EnemyBehavior::Play();
  StopEverything();
  // The dragon object can be played again, so phase 2 and its changed values are undone here;
  // without this the extra charges and lava would add up from one fight to the next.
  phase2_ = false;
  fireBreathCooldown = baseFireCooldown_;
  chargesCount = baseCharges_;
  lavaCount = baseLava_;
  chargeMovementSpeed = baseChargeSpeed_;
  Enter(Move::Starting, FIRST_MOVE_DELAY);
}

void BlackDragonBehavior::Die(bool flash) {
  // This leaves move_ at Idle, which makes Update return early, so no further volley, charge or
  // patch starts after death.
  StopEverything();
  DisableFlyingShots();
  ClearUnlitPatches();
  EnemyBehavior::Die(flash);
}

void BlackDragonBehavior::OnDisable() {
  EnemyBehavior::OnDisable();
  // The registry keeps its lanes by owner, so they have to be taken out when the dragon is
  // switched off or the bot would go on avoiding them.
  ClearTelegraphs();
}

// The cycle, the lava, the stripe and the animator's attack flags, all back
// to rest: what Play starts from and Die leaves behind.
void BlackDragonBehavior::StopEverything() {
  move_ = Move::Idle;
  StopLava();
  summons_.Cancel();
  fireBreathAnimFinished_ = false;
  burningAnimFinished_ = false;
  chargeIndex_ = 0;
  SetBool(IS_BREATHING, false);
  SetBool(IS_CHARGING, false);
  SetBool(IS_BURNING_GROUND, false);
  if (Engine::SpriteRenderer* stripe = chargeSprite.Get()) {
    // A warning may have been cut short with the stripe half grown, so its size is put back along
    // with hiding it.
    stripe->size = stripeSize_;
    stripe->GetGameObject().SetActive(false);
  }
  ClearTelegraphs();
}

void BlackDragonBehavior::ClearTelegraphs() {
  Engine::World* world = GetWorld();
  if (world == nullptr) return;
  TelegraphRegistry& registry = TelegraphRegistry::Of(*world);
  // The charge's lane is held under this; breath and sweep share the other key, as they do not run
  // together.
  registry.ClearLane(this);
  registry.ClearLane(BreathLaneOwner(this));
}

void BlackDragonBehavior::DisableFlyingShots() {
  if (firePool_ == nullptr) return;
  for (const auto& ref : firePool_->Entities()) {
    SimpleEnemyProjectileBehavior* shot = ref.Get();
    if (shot != nullptr && shot->IsActive()) shot->Disable();
  }
}

// Patches still announced would light after the fight; those already
// burning stay and burn out.
void BlackDragonBehavior::ClearUnlitPatches() {
  for (auto* pool : {lavaPool_.get(), chargeFirePool_.get()}) {
    if (pool == nullptr) continue;
    for (const auto& ref : pool->Entities()) {
      DragonLarvaVfxBehavior* patch = ref.Get();
      if (patch != nullptr && patch->GetGameObject().ActiveSelf() && !patch->IsActive()) patch->Clear();
    }
  }
}

// ---- the cycle ----

void BlackDragonBehavior::Update() {
  if (!IsAlive() || IsDying() || move_ == Move::Idle) return;
  const double now = Now();
  const float dt = Engine::Time::DeltaTime();
  // Lava runs on its own clock beside the current step, so it is stepped before the switch, whose
  // cases all return.
  StepLava(now);
  switch (move_) {
    case Move::Idle:
      return;
    case Move::Starting:
      if (now >= moveEnds_) StartCycle();
      return;
    case Move::FireBreath:
      StepBreath(dt);
      return;
    case Move::BreathTail:
      if (now < moveEnds_) return;
      IsMoving = true;
      // The cooldown is counted from the end of the tail, and the dragon walks while it lasts.
      Enter(Move::Cooldown, fireBreathCooldown);
      return;
    case Move::Cooldown:
      if (now < moveEnds_) return;
      if (enableSweep) {
        BeginSweep();
      } else {
        // The index still holds the count of the last cycle's charges; without the reset every
        // later cycle would skip straight to the burning ground.
        chargeIndex_ = 0;
        AfterCharges();
      }
      return;
    case Move::Sweep:
      StepSweep(dt);
      return;
    case Move::SweepRest:
      if (now < moveEnds_) return;
      chargeIndex_ = 0;
      AfterCharges();
      return;
    case Move::ChargeWarning:
      StepChargeWarning(dt);
      return;
    case Move::ChargeDash:
      StepChargeDash(dt);
      return;
    case Move::ChargeRest:
      if (now < moveEnds_) return;
      ++chargeIndex_;
      AfterCharges();
      return;
    case Move::BurningGround:
      // Leaves on the end event or at the deadline, whichever comes first; the warning is written
      // just for the deadline.
      if (!burningAnimFinished_ && now < moveEnds_) return;
      if (!burningAnimFinished_) {
        Engine::Log::Write(Engine::LogLevel::Warning, "dragon.burning_unfinished",
                           "BlackDragonBehavior: the burning-ground animation sent no end event; going on");
        // The end event is what normally stops the lava. Without it patches would keep landing
        // during the next breath.
        StopLava();
      }
      SetBool(IS_BURNING_GROUND, false);
      StartCycle();
      return;
  }
}

void BlackDragonBehavior::StartCycle() {
  IsMoving = true;
  if (!IsAlive()) return;
  // The phase is checked between cycles, so a dragon hurt below the threshold in the middle of its
  // charges finishes that cycle with the old values.
  UpdatePhase();
  BeginBreath();
}

void BlackDragonBehavior::UpdatePhase() {
  // phase2HpPercent is used as a fraction: with 1000 MaxHP and 0.5 the change comes at 500 HP or
  // less. phase2_ makes it happen once per fight, so the factors below are not applied again.
  if (phase2_ || !(HP() <= MaxHP() * phase2HpPercent)) return;
  phase2_ = true;
  // As an example, 2 charges, 3 patches, a 10 s cooldown and a speed of 8 become 3 charges, 5
  // patches, 7 s and a speed of 10.
  chargesCount += PHASE2_EXTRA_CHARGES;
  lavaCount += PHASE2_EXTRA_LAVA;
  fireBreathCooldown *= PHASE2_COOLDOWN_FACTOR;
  chargeMovementSpeed *= PHASE2_CHARGE_SPEED_FACTOR;
  if (phase2SummonsCount > 0) summons_.Begin(*this, phase2SummonType, phase2SummonsCount, phase2SummonWarning);
}

// Continues with the next charge, or the burning ground after the last.
void BlackDragonBehavior::AfterCharges() {
  // With chargesCount at 2, indices 0 and 1 each start a charge and index 2 goes on to the burning
  // ground. A count of 0 skips the charges altogether.
  if (chargeIndex_ < chargesCount) {
    BeginCharge();
  } else {
    BeginBurningGround();
  }
}

// ---- fire breath and sweep ----

void BlackDragonBehavior::BeginBreath() {
  IsMoving = false;
  fireBreathAnimFinished_ = false;
  SetBool(IS_BREATHING, true);
  elapsed_ = 0.0f;
  // The volley timer starts empty, so with an interval above zero the first flames come one
  // interval after the breath begins.
  volleyTimer_ = 0.0f;
  aim_ = Toward(PlayerBehavior::CenterPosition());
  move_ = Move::FireBreath;
  // A limit of zero or less is already reached at the step below, so the breath ends at once with
  // the warning in the log.
  moveEnds_ = Now() + std::max(0.0f, animationWaitLimit);
  // A step of no time turns the dragon and shows the lane in the same frame the breath begins.
  StepBreath(0.0f);
}

void BlackDragonBehavior::StepBreath(float dt) {
  const bool tooLong = Now() >= moveEnds_;
  if (fireBreathAnimFinished_ || tooLong) {
    if (!fireBreathAnimFinished_) {
      Engine::Log::Write(Engine::LogLevel::Warning, "dragon.breath_unfinished",
                         "BlackDragonBehavior: the breath animation sent no end event; the breath ends");
    }
    SetBool(IS_BREATHING, false);
    if (Engine::World* world = GetWorld()) TelegraphRegistry::Of(*world).ClearLane(BreathLaneOwner(this));
    // The pause after the breath is taken from lavaSpawnInterval, so tuning the pace of the lava
    // changes this pause too.
    Enter(Move::BreathTail, lavaSpawnInterval);
    return;
  }
  elapsed_ += dt;
  volleyTimer_ += dt;
  const Engine::Vec2 target = Toward(PlayerBehavior::CenterPosition());
  // Closes part of the gap each frame: at 60 frames a second the share is 6 / 60 = 0.1. The clamp
  // keeps a long frame from overshooting; 0.5 s would give 3 and counts as 1, which is right on
  // the hero.
  aim_ = Normalised(aim_ + (target - aim_) * std::clamp(BREATH_TURN_RATE * dt, 0.0f, 1.0f));
  // An aim pulled halfway toward its exact opposite cancels out to zero, so the hero's direction
  // is taken instead.
  if (aim_.SqrMagnitude() == 0.0f) aim_ = target;
  Face(aim_);
  ShowBreathLane(aim_, fireSpreadAngle);
  if (volleyTimer_ >= fireBreathInterval) {
    // The timer goes back to zero without keeping the surplus, so a long frame fires one volley
    // and does not catch up on the others.
    volleyTimer_ = 0.0f;
    PlaySound(FIRE_SOUND);
    FireCone(aim_);
  }
}

void BlackDragonBehavior::BeginSweep() {
  IsMoving = false;
  elapsed_ = 0.0f;
  volleyTimer_ = 0.0f;
  aim_ = Toward(PlayerBehavior::CenterPosition());
  // A hero right at the dragon's centre gives no direction, and turning a zero vector would leave
  // it zero for the whole sweep. Straight down stands in for it.
  if (aim_.SqrMagnitude() == 0.0f) aim_ = {0.0f, -1.0f};
  move_ = Move::Sweep;
  StepSweep(0.0f);
}

void BlackDragonBehavior::StepSweep(float dt) {
  // Time is compared before dt is added, so the last step may run past the duration by part of a
  // frame.
  if (!(elapsed_ < sweepDuration)) {
    if (Engine::World* world = GetWorld()) TelegraphRegistry::Of(*world).ClearLane(BreathLaneOwner(this));
    IsMoving = true;
    Enter(Move::SweepRest, AFTER_SWEEP);
    return;
  }
  elapsed_ += dt;
  volleyTimer_ += dt;
  // The speed is in degrees a second and its sign picks the side. At 90 for 2 s the aim turns
  // through 180 degrees, starting from where the hero stood; it does not follow the hero
  // afterwards.
  aim_ = Normalised(aim_.Rotated(dt * sweepRotateSpeed));
  Face(aim_);
  ShowBreathLane(aim_, sweepFireSpreadAngle);
  if (volleyTimer_ >= sweepFireInterval) {
    volleyTimer_ = 0.0f;
    PlaySound(SWEEP_SOUND);
    FireConeSweep(aim_);
  }
}

// The reach of the flames along the aim, for the bot to step out of sideways.
void BlackDragonBehavior::ShowBreathLane(Engine::Vec2 direction, float spreadDegrees) {
  Engine::World* world = GetWorld();
  if (world == nullptr) return;
  // How far a flame flies before it expires, measured from the centre: speed 8 for 1.5 s and a
  // mouth 1 unit out reach 13 units.
  const float reach = fireProjectileSpeed * fireProjectileLifeTime + mouthOffset;
  // The limits keep a single-line breath from giving a lane of no width, and keep the tangent
  // below from growing without bound near 90 degrees.
  const float halfSpread = std::clamp(spreadDegrees * 0.5f, 5.0f, 60.0f) * DEGREES_TO_RADIANS;
  // The lane has one width while the cone widens, so it gets the cone's full width at half its
  // reach. With a reach of 10 and a spread of 60 degrees that is 10 * tan(30), about 5.8 units.
  TelegraphRegistry::Of(*world).SetLane(BreathLaneOwner(this), Center(), direction, reach,
                                        reach * std::tan(halfSpread));
}

// Spreads the directions evenly over the cone, both edges included, and returns how many it wrote.
// Three shots over 60 degrees go at -30, 0 and 30.
int BlackDragonBehavior::ConeDirections(Engine::Vec2 baseDirection, int32_t count, float spreadDegrees,
                                        std::span<Engine::Vec2> out) {
  if (count <= 0) return 0;
  // When out is shorter than count, the angles are still spaced for the full count, so the shots
  // past the end are missing from one side of the cone.
  const int n = std::min(static_cast<int>(count), static_cast<int>(out.size()));
  for (int i = 0; i < n; ++i) {
    // A lone shot takes the middle, which also avoids dividing by count - 1 = 0.
    const float t = count == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(count - 1);
    out[static_cast<size_t>(i)] = baseDirection.Rotated(spreadDegrees * t - spreadDegrees * 0.5f);
  }
  return n;
}

void BlackDragonBehavior::FireCone(Engine::Vec2 baseDirection) {
  FireVolley(baseDirection, fireSpreadAngle);
}

void BlackDragonBehavior::FireConeSweep(Engine::Vec2 baseDirection) {
  FireVolley(baseDirection, sweepFireSpreadAngle);
}

void BlackDragonBehavior::FireVolley(Engine::Vec2 baseDirection, float spreadDegrees) {
  if (firePool_ == nullptr) return;
  // A volley is small; more than this many shots at once is authored by mistake.
  std::array<Engine::Vec2, 64> directions{};
  const int count = ConeDirections(baseDirection, fireProjectilesPerShot, spreadDegrees, directions);
  const StageData* stage = StageController::Stage();
  // Without a stage the shots still do a damage of 1.
  const float damageOfShot = stage != nullptr ? stage->enemyDamage : 1.0f;
  const Engine::Vec2 mouth = Center() + Normalised(baseDirection) * mouthOffset;
  for (int i = 0; i < count; ++i) {
    SimpleEnemyProjectileBehavior* shot = firePool_->GetEntity();
    // When the pool gives no shot the rest of the volley is dropped, and the cycle carries on.
    if (shot == nullptr) return;
    // Pooled shots carry values from their last use, so speed, lifetime and damage are written for
    // each one before it is launched.
    shot->Speed = fireProjectileSpeed;
    shot->LifeTime = fireProjectileLifeTime;
    shot->SetDamage(damageOfShot);
    shot->Init(mouth, directions[static_cast<size_t>(i)]);
  }
}

// ---- wing charges ----

void BlackDragonBehavior::BeginCharge() {
  IsMoving = false;
  elapsed_ = 0.0f;
  // Up is the fallback for a hero exactly on the dragon; without the reset a charge could inherit
  // the direction of the one before.
  chargeDirection_ = {0.0f, 1.0f};
  if (Engine::SpriteRenderer* stripe = chargeSprite.Get()) {
    stripe->GetGameObject().SetActive(true);
    // The stripe starts with its full width and no length, and grows out during the warning.
    stripe->size = {stripeSize_.x, 0.0f};
  }
  move_ = Move::ChargeWarning;
  StepChargeWarning(0.0f);
}

void BlackDragonBehavior::StepChargeWarning(float dt) {
  Engine::World* world = GetWorld();
  const PlayerBehavior* hero = PlayerBehavior::Player();
  const Engine::Vec3 heroAt = hero != nullptr ? hero->GetTransform().Position() : Engine::Vec3{};
  const Engine::Vec2 toHero = Toward({heroAt.x, heroAt.y});
  // The aim follows the hero until the step that starts the dash, and is then left alone, so the
  // hero can sidestep a dash already under way.
  if (toHero.SqrMagnitude() > 0.0f) chargeDirection_ = toHero;
  // The distance of an unhindered dash: a speed of 10 for 0.8 s covers 8 units. A wall may cut it
  // shorter.
  const float dashLength = chargeMovementSpeed * chargeMovementDuration;
  // The lane is as wide as the stripe that shows it.
  const float laneWidth = std::max(stripeSize_.x, 1.0f);
  if (elapsed_ < chargeWarningDuration) {
    elapsed_ += dt;
    Face(chargeDirection_);
    // atan2 measures from the right-hand axis while the stripe points up, hence the 90 degrees
    // taken off: a charge to the right has angle 0 and turns the stripe by -90.
    if (Engine::SpriteRenderer* stripe = chargeSprite.Get()) {
      // The stripe's length runs along its local up axis.
      stripe->GetTransform().SetRotation(std::atan2(chargeDirection_.y, chargeDirection_.x) * RADIANS_TO_DEGREES -
                                         90.0f);
      // With a warning of 1 s, 0.25 s in shows a quarter of the stripe's distance. The test for
      // zero avoids a division when no warning is authored.
      const float grown = chargeWarningDuration > 0.0f ? std::min(1.0f, elapsed_ / chargeWarningDuration) : 1.0f;
      stripe->size = {stripeSize_.x, grown * chargeSpriteDistance};
    }
    if (world != nullptr)
      TelegraphRegistry::Of(*world).SetLane(this, Position2D(), chargeDirection_, dashLength, laneWidth);
    return;
  }
  if (Engine::SpriteRenderer* stripe = chargeSprite.Get()) {
    stripe->GetGameObject().SetActive(false);
    stripe->size = stripeSize_;
  }
  Face(chargeDirection_);
  // The aim was updated above in this same step, so the lane is set once more to match the dash
  // itself. It stays until the dash ends.
  if (world != nullptr)
    TelegraphRegistry::Of(*world).SetLane(this, Position2D(), chargeDirection_, dashLength, laneWidth);
  SetBool(IS_CHARGING, true);
  PlaySound(DASH_SOUND);
  elapsed_ = 0.0f;
  trailTimer_ = 0.0f;
  move_ = Move::ChargeDash;
}

void BlackDragonBehavior::StepChargeDash(float dt) {
  if (!(elapsed_ < chargeMovementDuration)) {
    SetBool(IS_CHARGING, false);
    IsMoving = true;
    if (Engine::World* world = GetWorld()) TelegraphRegistry::Of(*world).ClearLane(this);
    Enter(Move::ChargeRest, AFTER_CHARGE);
    return;
  }
  // Time is counted before the wall check, so a dash held back by the fence still ends after
  // chargeMovementDuration.
  elapsed_ += dt;
  trailTimer_ += dt;
  Engine::Transform& t = GetTransform();
  const Engine::Vec3 at = t.Position();
  const Engine::Vec2 step = chargeDirection_ * (chargeMovementSpeed * dt);
  const Engine::Vec2 next{at.x + step.x, at.y + step.y};
  const StageFieldManager* field = GetWorld()->Services().Get<StageFieldManager>();
  // A step out of the field or the fence is refused: the dash ends against the wall.
  if (field != nullptr && !field->ValidatePosition(next, fenceOffset, true)) return;
  t.SetPosition({next.x, next.y, at.z});
  // The limit compares squares, so it stands for a step of about 0.03 units. At speed 12 and 60
  // frames a second a step is 0.2, its square 0.04, and the trail is dropped.
  if (step.SqrMagnitude() > TRAIL_MIN_STEP_SQR && trailTimer_ >= chargeFireInterval) {
    trailTimer_ = 0.0f;
    DropPatch(chargeFirePool_.get(), next, chargeFireLifetime);
  }
}

void BlackDragonBehavior::DropPatch(Pool::PoolComponent<DragonLarvaVfxBehavior>* pool, Engine::Vec2 at,
                                    float lifetime) {
  if (pool == nullptr) return;
  DragonLarvaVfxBehavior* patch = pool->GetEntity();
  if (patch == nullptr) return;
  patch->GetTransform().SetPosition({at.x, at.y, 0.0f});
  patch->Spawn(lifetime);
}

// ---- burning ground ----

void BlackDragonBehavior::BeginBurningGround() {
  IsMoving = false;
  burningAnimFinished_ = false;
  SetBool(IS_BURNING_GROUND, true);
  Enter(Move::BurningGround, std::max(0.0f, animationWaitLimit));
}

void BlackDragonBehavior::OnBurningGroundStart() {
  // The clip may still be playing out on a dragon that just died.
  if (!IsAlive() || IsDying()) return;
  PlaySound(LAVA_SOUND);
  burningAnimFinished_ = false;
  StopLava();
  lavaRunning_ = true;
  lavaPlaced_ = 0;
  // The first patch is due at once and lands at the next lava step; later ones wait for the
  // interval.
  nextLavaAt_ = Now();
}

void BlackDragonBehavior::OnBurningGroundEnd() {
  // The flag is picked up by the next Update, which leaves the move. Patches not yet placed are
  // given up.
  burningAnimFinished_ = true;
  StopLava();
}

void BlackDragonBehavior::StopLava() {
  lavaRunning_ = false;
  lavaPlaced_ = 0;
}

void BlackDragonBehavior::StepLava(double now) {
  if (!lavaRunning_ || now < nextLavaAt_) return;
  if (lavaPlaced_ >= lavaCount) {
    lavaRunning_ = false;
    return;
  }
  const Engine::Vec2 hero = PlayerBehavior::CenterPosition();
  // Angle and distance are drawn separately, which puts the point on a ring 1.5 to 3 units from
  // the hero: close enough to press, but not under the hero's feet.
  const float angle = Engine::Random::Range(0.0f, 360.0f);
  const Engine::Vec2 point =
      hero + Engine::Vec2{1.0f, 0.0f}.Rotated(angle) * Engine::Random::Range(LAVA_MIN_DISTANCE, LAVA_MAX_DISTANCE);
  const StageFieldManager* field = GetWorld()->Services().Get<StageFieldManager>();
  // A point out of the field or the fence does not count: the next try comes after the interval.
  if (field == nullptr || field->ValidatePosition(point, LAVA_FIELD_OFFSET, true)) {
    DropPatch(lavaPool_.get(), point, lavaLifetime);
    // Counts valid points, not patches: a pool that gives none still uses up one of lavaCount, so
    // the run ends either way.
    ++lavaPlaced_;
  }
  // The interval is counted from this step, also after a refused point. With an interval of zero
  // or less there is still at most one try per frame.
  nextLavaAt_ = now + static_cast<double>(std::max(0.0f, lavaSpawnInterval));
}

}  // namespace Brannoch::Enemy
