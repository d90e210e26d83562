/*
 * Drives a boss through a repeating round of moves, written as coroutines that one loop awaits in
 * turn: follow, jump slam, a number of dashes, follow, axe volley. Each move sets move_ and
 * switches IsMoving and the animator's flags around itself. The jump hands its landing to an
 * easing callback, and slamFinished_ carries the result back to the waiting coroutine. Dashes
 * publish their lane in the telegraph registry. Since a move can be cut off at any wait, Play and
 * Die both reset what an unfinished one may leave behind: flags, stripe, circle and easings.
 */
#include "game/bosses/mask/GoblinWarlordBehavior.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/StringHash.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/bosses/TelegraphRegistry.h"
#include "game/bosses/WarningCircleBehavior.h"
#include "game/bosses/mask/GroundHandPlacement.h"
#include "game/core/GameController.h"
#include "game/core/StageController.h"
#include "game/core/StageData.h"
#include "game/field/StageFieldManager.h"
#include "game/player/PlayerBehavior.h"
#include "game/services/audio/IAudioManager.h"
#include "game/services/easing/EasingExtensions.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/pool/PoolsManager.h"

namespace Brannoch::Enemy {

namespace {

const int IS_CHARGING = Engine::Animator::StringToHash("IsCharging");
const int IS_ATTACKING = Engine::Animator::StringToHash("IsAttacking");
constexpr const char* IS_JUMPING = "IsJumping";
constexpr const char* DO_SLAM = "DoSlam";
constexpr float RADIANS_TO_DEGREES = 57.2957795f;
constexpr double FIRST_MOVE_DELAY = 0.5;
// Seconds an effect stays after it is played.
constexpr float WIND_STAYS = 2.0f;
constexpr float IMPACT_STAYS = 2.0f;
constexpr float HIT_STAYS = 1.5f;
constexpr float ATTACK_STAYS = 6.0f;
// The bot reads the dash as a lane this wide: the body's width, not only the hit reach.
constexpr float LANE_WIDTH = 1.8f;

// Vectors shorter than 1e-5 have no usable direction, so the caller's fallback is returned instead
// of dividing by almost zero.
Engine::Vec2 Unit(Engine::Vec2 v, Engine::Vec2 fallback) {
  const float length = v.Magnitude();
  return length > 1e-5f ? v / length : fallback;
}

}  // namespace

void GoblinWarlordBehavior::Fields(Engine::FieldVisitor& v) {
  EnemyBehavior::Fields(v);
  v("fenceOffset", fenceOffset);
  v("slamImpactVfx", slamImpactVfx);
  v("warningDuration", warningDuration);
  v("fallDuration", fallDuration);
  v("slamRadius", slamRadius);
  v("slamDamageMultiplier", slamDamageMultiplier);
  v("visuals", visuals);
  v("jumpAnimVisibleTime", jumpAnimVisibleTime);
  v("jumpWindVfx", jumpWindVfx);
  v("jumpVfxPoint", jumpVfxPoint);
  v("chargeSprite", chargeSprite);
  v("chargeSpriteDistance", chargeSpriteDistance);
  v("chargeWarningDuration", chargeWarningDuration);
  v("chargeMovementDuration", chargeMovementDuration);
  v("chargeMovementSpeed", chargeMovementSpeed);
  v("chargesCount", chargesCount);
  v("chargeHitDistance", chargeHitDistance);
  v("verticalOffset", verticalOffset);
  v("chargeHitVfx", chargeHitVfx);
  v("chargeHitPoint", chargeHitPoint);
  v("attackVfx", attackVfx);
  v("attackVfxPoint", attackVfxPoint);
  v("axePrefab", axePrefab);
  v("axeCount", axeCount);
  v("axeSpeed", axeSpeed);
  v("axeDamageMultiplier", axeDamageMultiplier);
  v("followDuration", followDuration);
}

void GoblinWarlordBehavior::Awake() {
  EnemyBehavior::Awake();
  // Without an axe prefab there is no pool, and AxeAttack then keeps its animation and timing but
  // throws nothing.
  if (Engine::GameObject* axe = axePrefab.Get()) {
    axePool_ = std::make_unique<Pool::PoolComponent<EnemyMaskHandBehavior>>(*axe, 6);
  }
  // The stripe's authored size: each warning grows it from nothing to its full length.
  if (const Engine::SpriteRenderer* stripe = chargeSprite.Get()) stripeSize_ = stripe->size;
}

void GoblinWarlordBehavior::Play() {
  EnemyBehavior::Play();
  // Play may come while an earlier loop or jump is still under way. Both end here, before the new
  // loop starts, so that two loops never drive the same body.
  StopRoutine(loop_);
  EndJump();
  SetFlags(false, false, false);
  SetVisualsShown(true);
  if (Engine::SpriteRenderer* stripe = chargeSprite.Get()) stripe->GetGameObject().SetActive(false);
  // No fall is pending at the start, so the slam counts as finished.
  slamFinished_ = true;
  hasHitPlayer_ = false;
  move_ = Move::Idle;
  loop_ = StartRoutine(Loop());
}

// ---- the loop ----

Engine::Routine GoblinWarlordBehavior::Loop() {
  co_await Engine::WaitForSeconds{static_cast<float>(FIRST_MOVE_DELAY)};
  IsMoving = true;
  if (!IsAlive()) co_return;
  // With chargesCount at 2, a round is follow, slam, dash, 0.25 s, dash, 0.25 s, follow, axes. The
  // life check comes once a round; a death in the middle ends the loop through StopAllRoutines in
  // Die.
  while (true) {
    co_await Follow();
    co_await JumpSlam();
    for (int32_t i = 0; i < chargesCount; ++i) {
      // Charge sets the position itself but does not clear IsMoving, so it is cleared here before
      // each dash.
      IsMoving = false;
      co_await Charge();
      IsMoving = true;
      co_await Engine::WaitForSeconds{AFTER_CHARGE};
    }
    co_await Follow();
    co_await AxeAttack();
    if (!IsAlive()) co_return;
  }
}

Engine::Routine GoblinWarlordBehavior::Follow() {
  // Only opens a window of followDuration seconds in which IsMoving is on; no step is taken here.
  move_ = Move::Following;
  IsMoving = true;
  co_await Engine::WaitForSeconds{followDuration};
  IsMoving = false;
}

Engine::Routine GoblinWarlordBehavior::JumpSlam() {
  // Four phases: a short leap, a hidden wait, a fall and the slam. With the default times that is
  // 0.35 + 2.0 + 0.4 = 2.75 seconds, plus the odd frame. The circle is optional: without a pool
  // service or a free circle the jump goes on and lands by the hero's position.
  IsMoving = false;
  move_ = Move::Jumping;
  PlayerBehavior* hero = PlayerBehavior::Player();
  auto* pools = GetWorld()->Services().Get<Pool::PoolsManager>();
  WarningCircleBehavior* circle =
      pools != nullptr ? pools->GetEntity<WarningCircleBehavior>(WarningCircleBehavior::POOL_NAME) : nullptr;
  if (circle != nullptr) {
    const Engine::Vec3 at = hero != nullptr ? hero->GetTransform().Position() : GetTransform().Position();
    circle->GetTransform().SetPosition({at.x, at.y, 0.0f});
    // As wide as the slam reaches, so stepping out of the red is stepping out of the blow.
    circle->Play(2.0f * slamRadius, CIRCLE_GROWTH, CIRCLE_STAY);
    if (hero != nullptr) {
      // The share is worked out once, from this frame's time: at 1/60 s it is 3 / 60 = 0.05.
      circle->Follow(hero->GetGameObject(), {}, CIRCLE_DRAG_PER_FRAME * Engine::Time::DeltaTime());
    }
    circle_ = circle;
  }
  const Engine::Vec2 aim = AimAtHero();
  Face(aim);
  if (Engine::Animator* a = enemyAnimator.Get()) a->SetBool(IS_JUMPING, true);
  co_await Engine::NextFrame{};

  const Engine::Vec3 from = GetTransform().Position();
  // aim is a unit vector, so the step is 0.4 units long whatever the distance to the hero; z is
  // kept.
  leap_ = Easing::EasingExtensions::DoPosition(
      GetTransform(), {from.x + aim.x * TAKE_OFF_STEP, from.y + aim.y * TAKE_OFF_STEP, from.z}, jumpAnimVisibleTime);
  leap_.SetEasing(Easing::EasingType::SineOut);
  co_await Engine::WaitForSeconds{jumpAnimVisibleTime};

  if (jumpWindVfx.IsValid() && jumpVfxPoint.IsValid()) {
    PlayEffect(jumpWindVfx, jumpVfxPoint.Get(), false, WIND_STAYS);
    PlaySound("Goblin Jump");
  }
  // Only the visuals object is hidden. The body stays where the leap ended until the fall is set
  // up.
  SetVisualsShown(false);
  if (Engine::Animator* a = enemyAnimator.Get()) a->SetBool(IS_JUMPING, false);
  move_ = Move::Airborne;
  co_await Engine::WaitForSeconds{warningDuration};

  // The landing point is the circle's if it still exists, else the hero's position, else the
  // hero's centre. The circle is stopped before it is read, so that it stays on the spot the body
  // falls to.
  Engine::Vec2 target = PlayerBehavior::CenterPosition();
  if (WarningCircleBehavior* landing = circle_.Get()) {
    landing->StopFollowing();
    const Engine::Vec3 at = landing->GetTransform().Position();
    target = {at.x, at.y};
  } else if (hero != nullptr) {
    const Engine::Vec3 at = hero->GetTransform().Position();
    target = {at.x, at.y};
  }
  const float z = GetTransform().Position().z;
  // A target at (2, 1) puts the body at (2, 9), and the fall brings it down 8 units in
  // fallDuration. It is moved before it is shown, so it does not flash up at the take-off point.
  GetTransform().SetPosition({target.x, target.y + FALL_HEIGHT, z});
  SetVisualsShown(true);
  // Must be cleared before the fall starts, because Slam sets it, and without an easing service
  // Slam runs before the wait below is reached.
  slamFinished_ = false;
  Face(Unit(PlayerBehavior::CenterPosition() - target, {0.0f, -1.0f}));
  if (Engine::Animator* a = enemyAnimator.Get()) a->SetTrigger(DO_SLAM);
  move_ = Move::Falling;
  Engine::Ref<GoblinWarlordBehavior> self(this);
  fall_ = Easing::EasingExtensions::DoPosition(GetTransform(), {target.x, target.y, z}, fallDuration);
  // The callback keeps its own copy of target, so the blow lands on the marked spot even if the
  // hero has moved on.
  fall_.SetEasing(Easing::EasingType::SineIn).SetOnFinish([self, target] {
    if (GoblinWarlordBehavior* warlord = self.Get()) warlord->Slam(target);
  });
  // Without an easing service nothing would ever land it.
  if (!fall_.IsActive()) {
    GetTransform().SetPosition({target.x, target.y, z});
    Slam(target);
  }
  co_await Engine::WaitUntil{[this] { return slamFinished_; }};

  EndJump();
  IsMoving = true;
}

void GoblinWarlordBehavior::Slam(Engine::Vec2 target) {
  // Set before the early return, so a JumpSlam waiting on it is released even when no blow lands.
  slamFinished_ = true;
  if (!IsAlive() || IsDying()) return;
  if (slamImpactVfx.IsValid()) {
    if (Engine::GameObject* prefab = slamImpactVfx.Get()) {
      Engine::GameObject* effect = GetWorld()->Instantiate(*prefab, {target.x, target.y, 0.0f}, 0.0f);
      Engine::Ref<Engine::GameObject> ref(effect);
      Easing::EasingManager::DoAfter(*effect, IMPACT_STAYS, [ref] {
        if (Engine::GameObject* gone = ref.Get()) Engine::Destroy(gone);
      });
    }
    PlaySound("Goblin Slam");
  }
  const Engine::Vec2 hero = PlayerBehavior::CenterPosition();
  // Squared lengths save a root. With radius 1.2 the limit is 1.44: a hero off by (1, 0.5) gives
  // 1.25 and is hit, one off by (1, 1) gives 2 and is not. The edge itself counts as a hit.
  if (PlayerBehavior::Player() != nullptr && (hero - target).SqrMagnitude() <= slamRadius * slamRadius) {
    HurtHero(slamDamageMultiplier);
  }
}

Engine::Routine GoblinWarlordBehavior::Charge() {
  // Two phases: a warning that keeps turning toward the hero while the stripe grows, then a
  // straight dash. At the default 7 units a second for 0.7 seconds the dash covers up to 4.9
  // units, which is also the length of the published lane.
  move_ = Move::ChargeWarning;
  float elapsed = 0.0f;
  Engine::Vec2 direction{0.0f, 1.0f};
  Engine::SpriteRenderer* stripe = chargeSprite.Get();
  if (stripe != nullptr) {
    stripe->GetGameObject().SetActive(true);
    stripe->size = {stripeSize_.x, 0.0f};
  }
  TelegraphRegistry& telegraphs = TelegraphRegistry::Of(*GetWorld());
  while (elapsed < chargeWarningDuration) {
    elapsed += Engine::Time::DeltaTime();
    PlaceChargeHitPoint();
    direction = AimAtHero();
    Face(direction);
    // Fetched anew each frame, since the sprite may have gone while the routine waited.
    if ((stripe = chargeSprite.Get()) != nullptr) {
      // The stripe lies along its up axis, so an upward dash needs 90 - 90 = 0 degrees and one to
      // the right 0 - 90 = -90.
      stripe->GetTransform().SetRotation(std::atan2(direction.y, direction.x) * RADIANS_TO_DEGREES - 90.0f);
      const float grown = chargeWarningDuration > 0.0f ? std::min(1.0f, elapsed / chargeWarningDuration) : 1.0f;
      // After 0.3 of 0.6 seconds grown is 0.5, so a chargeSpriteDistance of 2 shows a stripe 1
      // unit long.
      stripe->size = {stripeSize_.x, grown * chargeSpriteDistance};
    }
    telegraphs.SetLane(this, Center(), direction, chargeMovementSpeed * chargeMovementDuration, LANE_WIDTH);
    co_await Engine::NextFrame{};
  }

  if ((stripe = chargeSprite.Get()) != nullptr) stripe->GetGameObject().SetActive(false);
  // The last aim. From here the direction is fixed, so the hero can step aside, and the lane is
  // published again to match the real dash.
  direction = AimAtHero();
  Face(direction);
  telegraphs.SetLane(this, Center(), direction, chargeMovementSpeed * chargeMovementDuration, LANE_WIDTH);
  if (Engine::Animator* a = enemyAnimator.Get()) a->SetBool(IS_CHARGING, true);
  // Cleared for each dash, so two dashes in one round may each land a blow.
  hasHitPlayer_ = false;
  PlaySound("Goblin Charge");
  move_ = Move::Charging;
  elapsed = 0.0f;
  while (elapsed < chargeMovementDuration) {
    const float dt = Engine::Time::DeltaTime();
    elapsed += dt;
    Engine::Transform& t = GetTransform();
    const Engine::Vec3 at = t.Position();
    const Engine::Vec2 next{at.x + direction.x * chargeMovementSpeed * dt,
                            at.y + direction.y * chargeMovementSpeed * dt};
    const StageFieldManager* field = GetWorld()->Services().Get<StageFieldManager>();
    // A refused step is dropped whole, with no slide along the fence, while the dash time runs on.
    // Without a field service no step is checked.
    if (field == nullptr || field->ValidatePosition(next, fenceOffset, true)) t.SetPosition({next.x, next.y, at.z});
    // Once a dash: several frames within reach are still one blow.
    const Engine::Vec2 hero = PlayerBehavior::CenterPosition();
    // Measured between centres, 0.6 squared being 0.36. The test also runs on frames whose step
    // was refused, so a warlord held at the fence can still hit.
    if (!hasHitPlayer_ && PlayerBehavior::Player() != nullptr &&
        (hero - Center()).SqrMagnitude() <= CHARGE_HIT_REACH * CHARGE_HIT_REACH) {
      hasHitPlayer_ = true;
      HurtHero(1.0f);
      if (chargeHitVfx.IsValid() && chargeHitPoint.IsValid()) {
        PlayEffect(chargeHitVfx, chargeHitPoint.Get(), false, HIT_STAYS);
      }
    }
    co_await Engine::NextFrame{};
  }
  if (Engine::Animator* a = enemyAnimator.Get()) a->SetBool(IS_CHARGING, false);
  // Clears the lane of a dash that ran to its end; Die clears it for one cut short.
  telegraphs.ClearLane(this);
  IsMoving = true;
}

Engine::Routine GoblinWarlordBehavior::AxeAttack() {
  IsMoving = false;
  move_ = Move::Throwing;
  if (Engine::Animator* a = enemyAnimator.Get()) a->SetBool(IS_ATTACKING, true);
  PlaySound("Goblin Attack");
  // Attached to the point, so the effect moves with it and Die finds it among the point's
  // children.
  if (attackVfx.IsValid() && attackVfxPoint.IsValid()) PlayEffect(attackVfx, attackVfxPoint.Get(), true, ATTACK_STAYS);
  const StageData* stage = StageController::Stage();
  // Worked out once, so the whole volley keeps the same damage. Without a stage the base is 1.
  const float damageNow = (stage != nullptr ? stage->enemyDamage : 1.0f) * axeDamageMultiplier;
  for (int32_t i = 0; i < axeCount; ++i) {
    // Asked again for each axe, as the hero may be gone partway through the volley.
    if (axePool_ != nullptr && PlayerBehavior::Player() != nullptr) {
      EnemyMaskHandBehavior* axe =
          GroundHandPlacement::Place(*GetWorld(), *axePool_, PlayerBehavior::CenterPosition(), damageNow, axeSpeed);
      if (axe != nullptr) {
        // Axes that came back to the pool are forgotten; a pooled axe thrown again is one entry.
        std::erase_if(activeAxes_, [axe](const Engine::Ref<EnemyMaskHandBehavior>& ref) {
          const EnemyMaskHandBehavior* held = ref.Get();
          return held == nullptr || held == axe || !held->IsActive();
        });
        activeAxes_.emplace_back(axe);
      }
    }
    // Waits after every turn, the last one and those without an axe included: 3 axes take 3 x 0.7
    // = 2.1 seconds.
    co_await Engine::WaitForSeconds{BETWEEN_AXES};
  }
  if (Engine::Animator* a = enemyAnimator.Get()) a->SetBool(IS_ATTACKING, false);
  IsMoving = true;
}

// ---- helpers ----

Engine::Vec2 GoblinWarlordBehavior::AimAtHero() const {
  return Unit(PlayerBehavior::CenterPosition() - Center(), {0.0f, 1.0f});
}

void GoblinWarlordBehavior::Face(Engine::Vec2 direction) {
  // A direction shorter than about 0.03 units is ignored, which keeps the last facing instead of
  // blending toward none.
  if (direction.SqrMagnitude() < 0.001f) return;
  if (Engine::Animator* a = enemyAnimator.Get()) {
    a->SetFloat("MoveX", direction.x);
    a->SetFloat("MoveY", direction.y);
  }
}

Engine::Vec2 GoblinWarlordBehavior::ChargeHitOffset() const {
  Engine::Vec2 facing{};
  if (const Engine::Animator* a = enemyAnimator.Get()) facing = {a->GetFloat("MoveX"), a->GetFloat("MoveY")};
  // Facing right, (1, 0), with the default distance 0.6 and offset (0, 0.1) gives (0.6, 0.1).
  // Without an animator, or with no facing set, up is used and gives (0, 0.7).
  return Unit(facing, {0.0f, 1.0f}) * chargeHitDistance + verticalOffset;
}

void GoblinWarlordBehavior::PlaceChargeHitPoint() {
  Engine::Transform* point = chargeHitPoint.Get();
  if (point == nullptr) return;
  const Engine::Vec2 offset = ChargeHitOffset();
  // The offset is local to the point's parent, and the point's own z is kept.
  point->SetLocalPosition({offset.x, offset.y, point->LocalPosition().z});
}

void GoblinWarlordBehavior::HurtHero(float multiplier) {
  PlayerBehavior* hero = PlayerBehavior::Player();
  if (hero == nullptr) return;
  const StageData* stage = StageController::Stage();
  // A stage damage of 10 makes a slam at multiplier 2 cost 20 and a dash at multiplier 1 cost 10.
  // Without a stage the base is 1.
  hero->TakeDamage((stage != nullptr ? stage->enemyDamage : 1.0f) * multiplier);
}

void GoblinWarlordBehavior::PlaySound(const char* name) {
  if (Audio::IAudioManager* audio = GameController::AudioManager())
    audio->PlaySound(Engine::StringHash(name), 1.0f, 1.0f);
}

void GoblinWarlordBehavior::PlayEffect(const Engine::Ref<Engine::GameObject>& effect, Engine::Transform* at,
                                       bool attached, float seconds) {
  const Engine::GameObject* prefab = effect.Get();
  if (prefab == nullptr || at == nullptr) return;
  Engine::GameObject* made =
      attached ? GetWorld()->Instantiate(*prefab, at) : GetWorld()->Instantiate(*prefab, at->Position(), 0.0f);
  Engine::Ref<Engine::GameObject> ref(made);
  // The delayed removal holds a Ref because an attached effect may already have been destroyed by
  // Die when the time is up.
  Easing::EasingManager::DoAfter(*made, seconds, [ref] {
    if (Engine::GameObject* gone = ref.Get()) Engine::Destroy(gone);
  });
}

void GoblinWarlordBehavior::SetVisualsShown(bool shown) {
  if (Engine::GameObject* body = visuals.Get()) body->SetActive(shown);
}

void GoblinWarlordBehavior::SetFlags(bool charging, bool attacking, bool jumping) {
  if (Engine::Animator* a = enemyAnimator.Get()) {
    a->SetBool(IS_CHARGING, charging);
    a->SetBool(IS_ATTACKING, attacking);
    a->SetBool(IS_JUMPING, jumping);
  }
}

void GoblinWarlordBehavior::EndJump() {
  // Shared by Play, the end of JumpSlam and Die, so it has to work at any phase, with no jump
  // under way too. The handles are replaced after stopping, so nothing of this jump is kept for
  // the next.
  leap_.Stop();
  leap_ = {};
  fall_.Stop();
  fall_ = {};
  if (WarningCircleBehavior* circle = circle_.Get()) {
    circle->StopFollowing();
    // Only while it is still this jump's: a circle put away is the pool's again.
    if (circle->GetGameObject().ActiveSelf()) circle->GetGameObject().SetActive(false);
  }
  circle_.Reset();
}

void GoblinWarlordBehavior::PutAxesAway() {
  std::vector<Engine::Ref<EnemyMaskHandBehavior>> axes;
  // The list is emptied before the axes are disabled, so nothing that follows from Disable can
  // change the list being walked.
  axes.swap(activeAxes_);
  for (const Engine::Ref<EnemyMaskHandBehavior>& ref : axes) {
    if (EnemyMaskHandBehavior* axe = ref.Get()) axe->Disable();
  }
}

void GoblinWarlordBehavior::Die(bool flash) {
  // A second call while dying must not run the cleanup or the base class's death again.
  if (IsDying()) return;
  // Every move of its own, the loop's and any started alone.
  StopAllRoutines();
  loop_ = {};
  EndJump();
  slamFinished_ = true;
  SetFlags(false, false, false);
  if (Engine::SpriteRenderer* stripe = chargeSprite.Get()) stripe->GetGameObject().SetActive(false);
  if (Engine::World* world = GetWorld()) TelegraphRegistry::Of(*world).ClearLane(this);
  PutAxesAway();
  // Killed in the air it dies where it is, in sight.
  SetVisualsShown(true);
  move_ = Move::Idle;
  IsMoving = false;
  EnemyBehavior::Die(flash);
  for (Engine::Transform* point : {chargeHitPoint.Get(), attackVfxPoint.Get()}) {
    if (point == nullptr) continue;
    // Counts down so that the remaining indices stay valid if a destroyed child leaves its parent
    // at once. Everything under these two points goes, so nothing lasting should be parented
    // there.
    for (int i = point->ChildCount() - 1; i >= 0; --i) {
      if (Engine::Transform* child = point->GetChild(i)) Engine::Destroy(&child->GetGameObject());
    }
  }
}

}  // namespace Brannoch::Enemy
