/*
 * Drives a stationary boss through two timed cycles, one for its holes and shades and one for its
 * blinks and charges. Play arms both, and Update steps them with the same clock reading. They meet
 * in two flags: the blink cycle charges only while isHolesActive_ is set, and the hole cycle does
 * not close while isCharging_ is set. Holes and shots come from pools made in Awake, shades from
 * the stage's spawner. Die, Play and OnDestroy cut the running cycle short, so whatever a step
 * starts must be undone there too.
 */
#include "game/bosses/void/VoidBehavior.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/bosses/BossFenceBehavior.h"
#include "game/core/StageController.h"
#include "game/core/StageData.h"
#include "game/enemies/EnemiesSpawner.h"
#include "game/field/StageFieldManager.h"
#include "game/player/PlayerBehavior.h"

namespace Brannoch::Enemy {

namespace {
const int TELEPORT_TRIGGER = Engine::Animator::StringToHash("Teleport");
const int IS_CHARGING = Engine::Animator::StringToHash("Is Charging");
}  // namespace

void VoidBehavior::Fields(Engine::FieldVisitor& v) {
  EnemyBehavior::Fields(v);
  v("blackHolePrefab", blackHolePrefab);
  v("animator", animator);
  v("projectilePrefab", projectilePrefab);
  v("blackHoleDamage", blackHoleDamage);
}

double VoidBehavior::Now() const {
  return Engine::Time::TimeSinceStart();
}

// A missing prefab leaves its pool null, and OpenHole or ChargeHoles then does nothing while the
// cycles keep their timing.
void VoidBehavior::Awake() {
  EnemyBehavior::Awake();
  blackHoles_.reserve(HOLES);
  shades_.reserve(SHADES);
  if (Engine::GameObject* hole = blackHolePrefab.Get()) {
    holesPool_ = std::make_unique<Pool::PoolComponent<VoidBlackHoleBehavior>>(*hole, HOLES);
  }
  if (Engine::GameObject* shot = projectilePrefab.Get()) {
    projectilesPool_ = std::make_unique<Pool::PoolComponent<SimpleEnemyProjectileBehavior>>(*shot, HOLES);
  }
  if (Engine::Animator* a = animator.Get()) a->RegisterOperation(TELEPORT_EVENT, this, [this] { Teleport(); });
}

void VoidBehavior::OnDestroy() {
  // The registered operation captures this, so it has to be gone before the void is.
  if (Engine::Animator* a = animator.Get()) a->UnregisterOperations(this);
  // The holes hold the shots' pool: they let go of it before it goes.
  ClearAllHoles();
  // Unlike in Die, the shades live on here; they only lose the handler that points back to this
  // void.
  for (const Shade& shade : shades_) {
    if (EnemyBehavior* enemy = shade.enemy.Get()) enemy->onEnemyDied.Remove(shade.died);
  }
  shades_.clear();
  if (holesPool_) holesPool_->Destroy();
  if (projectilesPool_) projectilesPool_->Destroy();
  EnemyBehavior::OnDestroy();
}

// Clears what an earlier life may have left before arming the cycles. The first hole is due at the
// next Update, the first blink BEFORE_TELEPORT later.
void VoidBehavior::Play() {
  EnemyBehavior::Play();
  IsMoving = false;  // it blinks, it never walks
  ClearAllHoles();
  KillShades();
  SetCharging(false);
  isTeleporting_ = false;
  isHolesActive_ = false;
  const double now = Now();
  holesMove_ = HolesMove::Opening;
  holesStep_ = 0;
  holesNext_ = now;
  blinkMove_ = BlinkMove::Waiting;
  blinkNext_ = now + BEFORE_TELEPORT;
}

// A second call while dying does nothing. Both cycles go idle and isTeleporting_ drops before the
// clean-up, so a late Teleport event no longer moves the body.
void VoidBehavior::Die(bool flash) {
  if (IsDying()) return;
  holesMove_ = HolesMove::Idle;
  blinkMove_ = BlinkMove::Idle;
  isTeleporting_ = false;
  isHolesActive_ = false;
  SetCharging(false);
  // Every hole of the pool, not only the open ones: a closing hole's shots
  // are still in flight.
  ClearAllHoles();
  KillShades();
  EnemyBehavior::Die(flash);
}

// The base Update is not called. Holes step before blinks, so a charge that ends in StepBlink is
// seen by StepHoles at the next Update.
void VoidBehavior::Update() {
  if (!IsAlive() || IsDying()) return;
  IsMoving = false;
  const double now = Now();
  StepHoles(now);
  StepBlink(now);
}

// Looked up afresh at each use. Null, for want of a world, a field manager or a fence, means that
// no hole opens and no blink starts.
const BossFenceBehavior* VoidBehavior::Fence() const {
  const Engine::World* world = GetWorld();
  const StageFieldManager* field = world != nullptr ? world->Services().Get<StageFieldManager>() : nullptr;
  return field != nullptr ? field->Fence() : nullptr;
}

void VoidBehavior::StepHoles(double now) {
  if (holesMove_ == HolesMove::Idle || now < holesNext_) return;
  switch (holesMove_) {
    case HolesMove::Idle:
      return;
    case HolesMove::Opening:
      OpenHole();
      // The step counts tries, not successes: a hole that found no spot still uses its turn, and a
      // round may have fewer than HOLES open.
      if (++holesStep_ < HOLES) {
        holesNext_ = now + BETWEEN_HOLES;
        return;
      }
      isHolesActive_ = true;
      holesMove_ = HolesMove::Open;
      holesNext_ = now + HOLES_OPEN_BEFORE_SHADES;
      return;
    case HolesMove::Open:
      holesMove_ = HolesMove::Summoning;
      holesStep_ = 0;
      [[fallthrough]];
    case HolesMove::Summoning:
      SummonShade(holesStep_);
      if (++holesStep_ < SHADES) {
        holesNext_ = now + BETWEEN_SHADES;
        return;
      }
      holesMove_ = HolesMove::WaitingForCharge;
      [[fallthrough]];
    case HolesMove::WaitingForCharge:
      // holesNext_ is already past, so this is asked again at each Update until the charging ends.
      if (isCharging_) return;
      CloseHoles();
      holesMove_ = HolesMove::Resting;
      holesNext_ = now + REST_AFTER_CLOSING;
      return;
    case HolesMove::Resting:
      holesMove_ = HolesMove::Opening;
      holesStep_ = 0;
      holesNext_ = now;
      // Opens the first hole of the new round in this same Update. The call goes one level deep,
      // as the Opening case returns.
      StepHoles(now);
      return;
  }
}

void VoidBehavior::OpenHole() {
  if (!holesPool_) return;
  VoidBlackHoleBehavior* hole = holesPool_->GetEntity();
  if (hole == nullptr) return;
  const StageData* stage = StageController::Stage();
  // Set at each opening, as a pooled hole keeps its old value: 5 with a stage factor of 1.5 gives
  // 7.5 a hit.
  hole->Damage = blackHoleDamage * (stage != nullptr ? stage->enemyDamage : 1.0f);
  const BossFenceBehavior* fence = Fence();
  const Engine::Vec2 self = Position2D();
  const Engine::Vec2 hero = PlayerBehavior::CenterPosition();
  const bool hasHero = PlayerBehavior::Player() != nullptr;
  for (int attempt = 0; fence != nullptr && attempt < HOLE_TRIES; ++attempt) {
    const Engine::Vec2 at = fence->GetRandomPointInside(INSIDE_WALL);
    // The hole is moved to the candidate spot first because Contains and Intersects measure its
    // own box where it stands.
    hole->GetTransform().SetPosition({at.x, at.y, 0.0f});
    bool free = !hole->Contains(self) && !(hasHero && hole->Contains(hero));
    for (const auto& ref : blackHoles_) {
      const VoidBlackHoleBehavior* open = ref.Get();
      free = free && (open == nullptr || !hole->Intersects(*open));
    }
    if (!free) continue;
    // Listed only once its spot is settled, so the loop above does not compare the hole with
    // itself.
    blackHoles_.emplace_back(hole);
    return;
  }
  // No arena, or no free spot in its tries: this hole stays shut.
  hole->GetGameObject().SetActive(false);
}

void VoidBehavior::SummonShade(int index) {
  // Holes closed from outside drop out of the count.
  blackHoles_.erase(std::remove_if(blackHoles_.begin(), blackHoles_.end(),
                                   [](const Engine::Ref<VoidBlackHoleBehavior>& h) {
                                     return h.Get() == nullptr || !h->GetGameObject().ActiveSelf();
                                   }),
                    blackHoles_.end());
  if (blackHoles_.empty()) return;
  EnemiesSpawner* spawner = GetWorld()->Services().Get<EnemiesSpawner>();
  if (spawner == nullptr) return;
  // Shades take the holes in turn and wrap round: with three holes left, indexes 0 to 4 use holes
  // 0, 1, 2, 0 and 1. The erase above keeps the holes in order and makes sure that Get is not null
  // here.
  const VoidBlackHoleBehavior* hole = blackHoles_[static_cast<size_t>(index) % blackHoles_.size()].Get();
  EnemyBehavior* shade = spawner->Spawn(EnemyType::Shade, hole->GetTransform().Position().XY());
  // Refused (the enemy cap, no shade in the enemy list): nothing to remember.
  if (shade == nullptr) return;
  // A Ref rather than this, because a shade can outlive the void that called it.
  Engine::Ref<VoidBehavior> self(this);
  const Engine::EventHandle handle = shade->onEnemyDied.Add([self](EnemyBehavior* died) {
    if (VoidBehavior* boss = self.Get()) boss->ForgetShade(died);
  });
  shades_.push_back({shade, handle});
}

void VoidBehavior::ForgetShade(EnemyBehavior* shade) {
  for (size_t i = 0; i < shades_.size(); ++i) {
    if (shades_[i].enemy.Get() != shade) continue;
    // A pooled shade lives again for others: this void's handler must not stay on it.
    shade->onEnemyDied.Remove(shades_[i].died);
    // The last entry fills the gap, so the order of shades_ is not kept; nothing here relies on
    // it.
    shades_[i] = shades_.back();
    shades_.pop_back();
    return;
  }
}

// Works on a local list and removes the handler before Kill, so a dying shade does not call
// ForgetShade in the middle of the loop.
void VoidBehavior::KillShades() {
  std::vector<Shade> shades;
  shades.swap(shades_);
  for (const Shade& shade : shades) {
    EnemyBehavior* enemy = shade.enemy.Get();
    if (enemy == nullptr) continue;
    enemy->onEnemyDied.Remove(shade.died);
    // Still a kill: the spawner counts it and rolls its drops.
    if (enemy->IsAlive() && !enemy->IsDying()) enemy->Kill();
  }
  // Hands the emptied buffer back, so the room reserved in Awake is kept for the next round.
  shades.clear();
  shades_.swap(shades);
}

void VoidBehavior::CloseHoles() {
  isHolesActive_ = false;
  for (const auto& ref : blackHoles_) {
    if (VoidBlackHoleBehavior* hole = ref.Get()) hole->Hide();
  }
  blackHoles_.clear();
}

// Goes through the pool because CloseHoles empties blackHoles_ while the holes are still playing
// their closing animation.
void VoidBehavior::ClearAllHoles() {
  blackHoles_.clear();
  if (!holesPool_) return;
  for (const auto& ref : holesPool_->Entities()) {
    if (VoidBlackHoleBehavior* hole = ref.Get()) hole->Clear();
  }
}

// Steps the blink cycle: wait 5 seconds, blink, wait 4, then charge if the holes are open. From
// Play that puts the first charges at about 9.0, 9.6 and 10.2 seconds, and charging ends at 10.8.
void VoidBehavior::StepBlink(double now) {
  if (blinkMove_ == BlinkMove::Idle) return;
  // Stands before the blinkNext_ check so that it can act during the AFTER_TELEPORT wait. Teleport
  // clears isTeleporting_, so this runs once per blink and an event arriving later changes
  // nothing.
  if (isTeleporting_ && now >= teleportTriggeredAt_ + TELEPORTED_AT_THE_LATEST) {
    if (!warnedMissingEvent_) {
      warnedMissingEvent_ = true;
      Engine::Log::Write(Engine::LogLevel::Warning, "enemy.teleport_event_missing",
                         "'" + GetGameObject().Name() +
                             "': its blink sent no Teleport event (no animator, a frozen one or a clip without "
                             "the event); it moves without it");
    }
    Teleport();
  }
  if (now < blinkNext_) return;
  switch (blinkMove_) {
    case BlinkMove::Idle:
      return;
    case BlinkMove::Waiting:
      // The cycle moves on even when no spot was found; the charge does not depend on having
      // moved.
      TryTeleport();
      blinkMove_ = BlinkMove::Teleported;
      blinkNext_ = now + AFTER_TELEPORT;
      return;
    case BlinkMove::Teleported:
      if (!isHolesActive_) {
        blinkMove_ = BlinkMove::Waiting;
        blinkNext_ = now + BEFORE_TELEPORT;
        return;
      }
      SetCharging(true);
      chargesDone_ = 0;
      blinkMove_ = BlinkMove::Charging;
      [[fallthrough]];
    case BlinkMove::Charging:
      // After the third charge one more BETWEEN_CHARGES passes before charging ends. It is as long
      // as the hole's VOLLEY_DELAY, so the last ring falls due before StepHoles may close the
      // holes; shortening it would let Hide drop that ring.
      if (chargesDone_ < CHARGES) {
        ChargeHoles();
        ++chargesDone_;
        blinkNext_ = now + BETWEEN_CHARGES;
        return;
      }
      SetCharging(false);
      blinkMove_ = BlinkMove::Waiting;
      blinkNext_ = now + BEFORE_TELEPORT;
      return;
  }
}

// Picks a spot and starts the animation; the move itself waits for Teleport. Only the point is
// tested against the open holes, not the void's whole body.
void VoidBehavior::TryTeleport() {
  const BossFenceBehavior* fence = Fence();
  if (fence == nullptr) return;
  for (int attempt = 0; attempt < TELEPORT_TRIES; ++attempt) {
    const Engine::Vec2 at = fence->GetRandomPointInside(INSIDE_WALL);
    bool free = true;
    for (const auto& ref : blackHoles_) {
      const VoidBlackHoleBehavior* hole = ref.Get();
      free = free && (hole == nullptr || !hole->Contains(at));
    }
    if (!free) continue;
    // Flag, spot and time are set before the trigger, so they are ready whenever the event comes.
    isTeleporting_ = true;
    teleportDestination_ = at;
    teleportTriggeredAt_ = Now();
    if (Engine::Animator* a = animator.Get()) a->SetTrigger(TELEPORT_TRIGGER);
    return;
  }
  // No free spot: it stays where it is this time.
}

void VoidBehavior::Teleport() {
  if (!isTeleporting_ || !IsAlive() || IsDying()) return;
  isTeleporting_ = false;
  Engine::Transform& t = GetTransform();
  t.SetPosition({teleportDestination_.x, teleportDestination_.y, t.Position().z});
}

void VoidBehavior::ChargeHoles() {
  if (!projectilesPool_) return;
  for (const auto& ref : blackHoles_) {
    if (VoidBlackHoleBehavior* hole = ref.Get()) hole->Charge(*projectilesPool_);
  }
}

// StepHoles reads the flag, not the animator, so the cycles work without an animator too.
void VoidBehavior::SetCharging(bool charging) {
  isCharging_ = charging;
  if (Engine::Animator* a = animator.Get()) a->SetBool(IS_CHARGING, charging);
}

}  // namespace Brannoch::Enemy
