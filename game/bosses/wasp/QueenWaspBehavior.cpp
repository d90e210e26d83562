/*
 * Drives the boss with one routine that awaits its phases in turn: follow, a number of dashes,
 * follow, then volleys of mines. The shooting clip, or PlaceMines itself when there is none, calls
 * Shoot, and placedMines_ tells the waiting routine how far the volley has come. activeMines_ and
 * mineHandles_ are matched by index, so they must be changed together. Play and Die stop the
 * routine before they clear mines and pose, or a phase could go on over the reset state.
 */
#include "game/bosses/wasp/QueenWaspBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/StringHash.h"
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

const int IS_CHARGING = Engine::Animator::StringToHash("IsCharging");
const int IS_SHOOTING = Engine::Animator::StringToHash("IsShooting");
// Without an animator to call "Shoot", the volley throws on its own this often, seconds.
constexpr float SHOT_INTERVAL_WITHOUT_ANIMATOR = 0.3f;
constexpr int32_t SHOOT_SOUND = Engine::StringHash("Queen Wasp Shoot");

// Gives a unit vector, or zero when the two points all but coincide, which the caller has to test
// for. From (0,0) to (3,4) it is (0.6,0.8).
Engine::Vec2 Toward(Engine::Vec2 from, Engine::Vec2 to) {
  const Engine::Vec2 d = to - from;
  const float length = d.Magnitude();
  return length > 1e-5f ? d / length : Engine::Vec2{};
}

}  // namespace

void QueenWaspBehavior::Fields(Engine::FieldVisitor& v) {
  EnemyBehavior::Fields(v);
  v("fenceOffset", fenceOffset);
  v("chargeSprite", chargeSprite);
  v("chargeSpriteDistance", chargeSpriteDistance);
  v("chargeWarningDuration", chargeWarningDuration);
  v("chargeMovementDuration", chargeMovementDuration);
  v("chargeMovementSpeed", chargeMovementSpeed);
  v("chargesCount", chargesCount);
  v("shootParticle", shootParticle);
  v("minesAmount", minesAmount);
  v("attacksCount", attacksCount);
  v("timeBetweenAttacks", timeBetweenAttacks);
  v("minePrefab", minePrefab);
  v("mineSpawnPosition", mineSpawnPosition);
  v("mineDamageMultiplier", mineDamageMultiplier);
  v("followingPlayerDuration", followingPlayerDuration);
}

void QueenWaspBehavior::Awake() {
  EnemyBehavior::Awake();
  // Without a prefab the pool stays null; Shoot then still counts its shots but throws nothing.
  if (Engine::GameObject* mine = minePrefab.Get()) {
    minesPool_ = std::make_unique<Pool::PoolComponent<HoneyMineBehavior>>(*mine, MINE_POOL_SIZE);
  }
  activeMines_.reserve(MINE_POOL_SIZE);
  mineHandles_.reserve(MINE_POOL_SIZE);
}

void QueenWaspBehavior::Play() {
  EnemyBehavior::Play();
  // Stopping the earlier routine first keeps two cycles from running on the same wasp when Play is
  // called again.
  StopRoutine(routine_);
  ClearMines();
  ResetPose();
  routine_ = StartRoutine(Behave());
}

void QueenWaspBehavior::Die(bool flash) {
  StopRoutine(routine_);
  routine_ = {};
  ClearMines();
  ResetPose();
  EnemyBehavior::Die(flash);
}

void QueenWaspBehavior::OnDisable() {
  EnemyBehavior::OnDisable();
  if (Engine::World* world = GetWorld()) TelegraphRegistry::Of(*world).ClearLane(this);
}

// Brings back what an interrupted phase may have left on: the stripe, the lane told to the bot and
// both animator flags. A routine stopped in the middle of a dash never reaches its own clean-up
// lines.
void QueenWaspBehavior::ResetPose() {
  move_ = Move::Idle;
  placedMines_ = 0;
  ShowStripe(false);
  if (Engine::World* world = GetWorld()) TelegraphRegistry::Of(*world).ClearLane(this);
  if (Engine::Animator* a = enemyAnimator.Get()) {
    a->SetBool(IS_CHARGING, false);
    a->SetBool(IS_SHOOTING, false);
  }
}

Engine::Transform* QueenWaspBehavior::Body() const {
  Engine::SpriteRenderer* body = spriteRenderer.Get();
  return body != nullptr ? &body->GetTransform() : nullptr;
}

float QueenWaspBehavior::Facing() const {
  const Engine::Transform* body = Body();
  return body != nullptr && body->LocalScale().x < 0.0f ? -1.0f : 1.0f;
}

void QueenWaspBehavior::FaceToward(Engine::Vec2 direction) {
  Engine::Transform* body = Body();
  // A direction that is almost straight up or down keeps the present facing, so she does not
  // flicker from side to side when the hero is right above or below her.
  if (body == nullptr || std::fabs(direction.x) < 1e-3f) return;
  // The body is flipped, not the root: the root's scale belongs to the hit squash.
  Engine::Vec3 scale = body->LocalScale();
  // Only the sign changes, so the authored size is kept: a scale of 1.2 becomes -1.2 when she
  // turns left.
  if ((scale.x < 0.0f) != (direction.x < 0.0f)) {
    scale.x = -scale.x;
    body->SetLocalScale(scale);
  }
}

void QueenWaspBehavior::ShowStripe(bool shown) {
  if (Engine::SpriteRenderer* stripe = chargeSprite.Get()) stripe->GetGameObject().SetActive(shown);
}

Engine::Routine QueenWaspBehavior::Behave() {
  while (IsAlive()) {
    co_await Follow();
    // A count of 0 is allowed and simply joins the two follows together.
    for (int32_t i = 0; i < chargesCount; ++i) co_await Charge();
    co_await Follow();
    co_await PlaceMines();
  }
}

// This only turns her and sets IsMoving; it does not change her position itself. It ends on the
// first frame at or past the duration.
Engine::Routine QueenWaspBehavior::Follow() {
  move_ = Move::Following;
  IsMoving = true;
  float elapsed = 0.0f;
  while (elapsed < followingPlayerDuration) {
    FaceToward(PlayerBehavior::CenterPosition() - Center());
    co_await Engine::NextFrame{};
    elapsed += Engine::Time::DeltaTime();
  }
  IsMoving = false;
}

Engine::Routine QueenWaspBehavior::Charge() {
  move_ = Move::ChargeWarning;
  IsMoving = false;
  Engine::SpriteRenderer* stripe = chargeSprite.Get();
  ShowStripe(true);
  // Up is the fallback aim for a hero standing exactly on the stripe's origin. Once an aim has
  // been found, the last good one is kept instead.
  chargeDirection_ = {0.0f, 1.0f};
  const float width = stripe != nullptr ? stripe->size.x : 0.0f;
  float elapsed = 0.0f;
  // The content check keeps the durations above 0; a broken one skips its part.
  while (elapsed < chargeWarningDuration) {
    elapsed += Engine::Time::DeltaTime();
    const Engine::Vec2 from = stripe != nullptr ? stripe->GetTransform().Position().XY() : Center();
    const Engine::Vec2 toHero = Toward(from, PlayerBehavior::CenterPosition());
    if (toHero.SqrMagnitude() > 0.0f) chargeDirection_ = toHero;
    if (stripe != nullptr) {
      // The stripe points up at angle 0, hence the swapped arguments: direction (0,1) gives 0
      // degrees and (1,0) gives atan2(-1, 0), which is -90. The factor turns radians into degrees.
      stripe->GetTransform().SetRotation(std::atan2(-chargeDirection_.x, chargeDirection_.y) * 57.2957795f);
      // The length grows with the share of the warning that has passed: 0.5 of 1 second at a
      // distance of 5 shows 2.5 units. The min keeps a late last frame from drawing it too long.
      stripe->size = {width, std::min(elapsed / chargeWarningDuration, 1.0f) * chargeSpriteDistance};
    }
    FaceToward(chargeDirection_);
    // Sent again each frame because the aim still follows the hero. Its length is the distance of
    // the dash, 8 * 0.6 = 4.8 units with the default values, not the length of the stripe.
    TelegraphRegistry::Of(*GetWorld())
        .SetLane(this, Center(), chargeDirection_, chargeMovementSpeed * chargeMovementDuration, LANE_WIDTH);
    co_await Engine::NextFrame{};
  }
  ShowStripe(false);
  // The aim is fixed from here on; the dash keeps the last direction of the warning, so the hero
  // can step out of the lane.
  move_ = Move::Charging;
  if (Engine::Animator* a = enemyAnimator.Get()) a->SetBool(IS_CHARGING, true);
  elapsed = 0.0f;
  const StageFieldManager* field = GetWorld()->Services().Get<StageFieldManager>();
  while (elapsed < chargeMovementDuration) {
    const float dt = Engine::Time::DeltaTime();
    Engine::Transform& t = GetTransform();
    const Engine::Vec3 at = t.Position();
    // Scaled by the frame's time, so the dash covers the same ground at any frame rate: at speed
    // 8, a frame of 0.02 seconds moves her 0.16 units.
    const Engine::Vec2 next = at.XY() + chargeDirection_ * (chargeMovementSpeed * dt);
    // A step the field or the arena refuses is skipped; the dash goes on against the wall.
    if (field == nullptr || field->ValidatePosition(next, fenceOffset, true)) t.SetPosition({next.x, next.y, at.z});
    elapsed += dt;
    co_await Engine::NextFrame{};
  }
  TelegraphRegistry::Of(*GetWorld()).ClearLane(this);
  if (Engine::Animator* a = enemyAnimator.Get()) a->SetBool(IS_CHARGING, false);
  IsMoving = true;
}

Engine::Routine QueenWaspBehavior::PlaceMines() {
  move_ = Move::Shooting;
  IsMoving = false;
  Engine::Animator* a = enemyAnimator.Get();
  // An animator that lacks the parameter has no shooting state to switch on, so it is treated like
  // no animator and the timed loop below throws instead.
  const bool animated = a != nullptr && a->HasParameter("IsShooting");
  for (int32_t i = 0; i < attacksCount; ++i) {
    // Must be zeroed before the clip is switched on, or the wait below would see the full count of
    // the last volley and end at once.
    placedMines_ = 0;
    FaceToward(PlayerBehavior::CenterPosition() - Center());
    if (animated) {
      a->SetBool(IS_SHOOTING, true);
      const double giveUpAt = Engine::Time::TimeSinceStart() + VOLLEY_GIVE_UP;
      co_await Engine::WaitUntil{
          [this, giveUpAt] { return placedMines_ >= minesAmount || Engine::Time::TimeSinceStart() >= giveUpAt; }};
      // The wait ends on either condition, and the count tells which: fewer mines than asked for
      // means the time ran out.
      if (placedMines_ < minesAmount) {
        Engine::Log::Write(Engine::LogLevel::Warning, "wasp.volley_without_shots",
                           "queen wasp '" + GetGameObject().Name() + "': her shooting clip placed " +
                               std::to_string(placedMines_) + " of " + std::to_string(minesAmount) +
                               " mines (no \"Shoot\" events?); the volley ends");
      }
      a->SetBool(IS_SHOOTING, false);
    } else {
      // Shoot counts a shot even when the pool has no mine to give, which lets this loop end.
      // Three mines take about 0.9 seconds, as the pause follows the last one too.
      while (placedMines_ < minesAmount) {
        Shoot();
        co_await Engine::WaitForSeconds{SHOT_INTERVAL_WITHOUT_ANIMATOR};
      }
    }
    co_await Engine::WaitForSeconds{timeBetweenAttacks};
  }
  FaceToward(PlayerBehavior::CenterPosition() - Center());
  IsMoving = true;
}

void QueenWaspBehavior::Shoot() {
  // A clip still playing as she dies must not throw for her.
  if (!IsAlive() || IsDying()) return;
  if (Engine::ParticleSystem* puff = shootParticle.Get()) puff->Play();
  if (Audio::IAudioManager* audio = GameController::AudioManager()) audio->PlaySound(SHOOT_SOUND, 1.0f, 1.0f);
  // Counted before a mine is asked for, so an empty pool shortens the volley's harvest but does
  // not hold up the routine.
  ++placedMines_;
  HoneyMineBehavior* mine = minesPool_ ? minesPool_->GetEntity() : nullptr;
  if (mine == nullptr) return;
  const StageData* stage = StageController::Stage();
  // Fixed at the throw: a multiplier of 2 with a stage damage of 5 gives 10. Without a stage the
  // multiplier alone is the damage.
  mine->Damage = mineDamageMultiplier * (stage != nullptr ? stage->enemyDamage : 1.0f);
  const Engine::Transform* sting = mineSpawnPosition.Get();
  const Engine::Vec2 from = sting != nullptr ? sting->Position().XY() : Center();
  // The hero's centre is read once here, so a mine in flight does not follow a hero who moves on.
  mine->Spawn(from, {Facing(), 0.0f}, PlayerBehavior::CenterPosition());
  Engine::Ref<QueenWaspBehavior> self(this);
  // The handle is kept because mines are reused: a listener left on would be called again, beside
  // the new one, after the mine's next throw.
  mineHandles_.push_back(mine->onExploded.Add([self](HoneyMineBehavior* exploded) {
    if (QueenWaspBehavior* wasp = self.Get()) wasp->ForgetMine(exploded);
  }));
  activeMines_.emplace_back(mine);
}

void QueenWaspBehavior::ForgetMine(HoneyMineBehavior* mine) {
  for (size_t i = 0; i < activeMines_.size(); ++i) {
    if (activeMines_[i].Get() != mine) continue;
    // Removed while the mine raises the event: it is not called again.
    mine->onExploded.Remove(mineHandles_[i]);
    // Both lists lose the same index, so each remaining mine still lies beside its own handle.
    activeMines_.erase(activeMines_.begin() + static_cast<std::ptrdiff_t>(i));
    mineHandles_.erase(mineHandles_.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void QueenWaspBehavior::ClearMines() {
  for (size_t i = 0; i < activeMines_.size(); ++i) {
    if (HoneyMineBehavior* mine = activeMines_[i].Get()) {
      // The listener goes before the mine is cleared, so ForgetMine cannot shorten the lists while
      // this loop walks them.
      mine->onExploded.Remove(mineHandles_[i]);
      mine->Clear();
    }
  }
  activeMines_.clear();
  mineHandles_.clear();
}

}  // namespace Brannoch::Enemy
