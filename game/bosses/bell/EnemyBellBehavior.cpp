/*
 * Runs the bell boss as two routines side by side: Attacks cycles through bombs, spikes and a
 * spiral, while Drift walks it between random points inside the arena. They meet in IsMoving,
 * which an attack clears to hold the bell still and sets again at its end. Shots come from pools
 * the bell owns and are remembered in projectiles_ until their onFinished arrives; a finished bomb
 * then leads to an explosion. Play and Die both go through StopEverything, which empties these
 * lists before new routines start or the pools are destroyed.
 */
#include "game/bosses/bell/EnemyBellBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/StringHash.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/bosses/BossFenceBehavior.h"
#include "game/core/GameController.h"
#include "game/core/StageController.h"
#include "game/core/StageData.h"
#include "game/field/StageFieldManager.h"
#include "game/player/PlayerBehavior.h"
#include "game/services/audio/IAudioManager.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/pool/PoolsManager.h"

namespace Brannoch::Enemy {

namespace {

const int IS_CHARGING = Engine::Animator::StringToHash("Is Charging");
const int MOVE_X = Engine::Animator::StringToHash("MoveX");
const int MOVE_Y = Engine::Animator::StringToHash("MoveY");
constexpr int32_t CHARGE_HASH = Engine::StringHash("BellCharge");
constexpr int32_t SHOOT_HASH = Engine::StringHash("BellShoot");
constexpr int32_t EXPLODE_HASH = Engine::StringHash("BellExplode");
constexpr float DEGREES_TO_RADIANS = 0.0174532925f;
// Seconds a landing mark takes to grow; MarkLanding takes them off the flight time.
constexpr float MARK_GROWTH = 0.15f;

// Authored durations pass through here, so a negative or non-finite one becomes no wait at all.
float Wait(float seconds) {
  return std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
}

// (0, 1) turned counter-clockwise by `degrees`.
Engine::Vec2 Up(float degrees) {
  // 0 degrees gives (0, 1) and 90 gives (-1, 0), to the left.
  const float r = degrees * DEGREES_TO_RADIANS;
  return {-std::sin(r), std::cos(r)};
}

void PlaySound(int32_t hash, float pitch = 1.0f) {
  if (Audio::IAudioManager* audio = GameController::AudioManager()) audio->PlaySound(hash, 1.0f, pitch);
}

// The stage's factor, multiplied into a shot's damage as it is fired; without a stage it is 1,
// leaving the authored damage as it is.
float EnemyDamage() {
  const StageData* stage = StageController::Stage();
  return stage != nullptr ? stage->enemyDamage : 1.0f;
}

}  // namespace

void EnemyBellBehavior::Fields(Engine::FieldVisitor& v) {
  EnemyBehavior::Fields(v);
  v("attackCooldown", attackCooldown);
  v("animator", animator);
  v("movementCooldown", movementCooldown);
  v("projectilePrefab", projectilePrefab);
  v("projectilePositions", projectilePositions);
  v("simpleAttackWavesCount", simpleAttackWavesCount);
  v("simpleAttackDamage", simpleAttackDamage);
  v("simpleAttackProjectileCooldown", simpleAttackProjectileCooldown);
  v("simpleAttackStayDuration", simpleAttackStayDuration);
  v("explosionParticlePrefab", explosionParticlePrefab);
  v("spikeProjectilePrefab", spikeProjectilePrefab);
  v("slowAttackRadialAmount", slowAttackRadialAmount);
  v("slowAttackWavesAmount", slowAttackWavesAmount);
  v("slowAttackDamage", slowAttackDamage);
  v("slowAttackWaveCooldown", slowAttackWaveCooldown);
  v("smallProjectilePrefab", smallProjectilePrefab);
  v("burstAttackRadialAmount", burstAttackRadialAmount);
  v("burstAttackSingleBurstAmount", burstAttackSingleBurstAmount);
  v("burstAttackDamage", burstAttackDamage);
  v("burstAttackProjectileCooldown", burstAttackProjectileCooldown);
}

void EnemyBellBehavior::Awake() {
  EnemyBehavior::Awake();
  MakePools();
  if (Engine::Animator* a = animator.Get()) {
    // The animator's clips call these by name. The callbacks hold `this`, so OnDestroy has to
    // unregister them.
    a->RegisterOperation("BeginAttack", this, [this] { BeginAttack(); });
    a->RegisterOperation("EndAttack", this, [this] { EndAttack(); });
  }
}

void EnemyBellBehavior::OnDestroy() {
  // Its shots and effects go with their pools; only their news must not
  // reach a bell that is gone.
  for (const Shot& shot : projectiles_) {
    if (SimpleEnemyProjectileBehavior* projectile = shot.projectile.Get()) projectile->onFinished.Remove(shot.handle);
  }
  projectiles_.clear();
  // These timers call back into the bell as well, so they are stopped before it goes.
  for (Explosion& explosion : explosionTimers_) explosion.timer.Stop();
  explosionTimers_.clear();
  DestroyPools();
  if (Engine::Animator* a = animator.Get()) a->UnregisterOperations(this);
  EnemyBehavior::OnDestroy();
}

// Makes just the pools that are not there yet, so both Awake and Play can call it. A prefab that
// is not set leaves its pool null, and the code that draws from it then skips the shot or effect.
void EnemyBellBehavior::MakePools() {
  if (Engine::GameObject* bomb = projectilePrefab.Get(); bomb != nullptr && bombPool_ == nullptr) {
    bombPool_ = std::make_unique<Pool::PoolComponent<EnemyBellProjectile>>(BOMB_POOL, *bomb, 5);
  }
  if (Engine::GameObject* small = smallProjectilePrefab.Get(); small != nullptr && smallPool_ == nullptr) {
    smallPool_ = std::make_unique<Pool::PoolComponent<SimpleEnemyProjectileBehavior>>(SMALL_POOL, *small, 30);
  }
  if (Engine::GameObject* spike = spikeProjectilePrefab.Get(); spike != nullptr && spikePool_ == nullptr) {
    spikePool_ = std::make_unique<Pool::PoolComponent<SimpleEnemyProjectileBehavior>>(SPIKE_POOL, *spike, 10);
  }
  if (Engine::GameObject* boom = explosionParticlePrefab.Get(); boom != nullptr && explosionPool_ == nullptr) {
    explosionPool_ = std::make_unique<Pool::PoolComponent<Engine::Transform>>(EXPLOSION_POOL, *boom, 5);
  }
}

void EnemyBellBehavior::DestroyPools() {
  if (bombPool_ != nullptr) bombPool_->Destroy();
  if (smallPool_ != nullptr) smallPool_->Destroy();
  if (spikePool_ != nullptr) spikePool_->Destroy();
  if (explosionPool_ != nullptr) explosionPool_->Destroy();
  // A null pointer is what tells MakePools to build the pool anew on the next Play.
  bombPool_.reset();
  smallPool_.reset();
  spikePool_.reset();
  explosionPool_.reset();
}

void EnemyBellBehavior::Play() {
  EnemyBehavior::Play();
  // Clears what an earlier Play left running; otherwise two sets of routines would move the bell
  // and fire at once.
  StopEverything();
  MakePools();  // a bell played again after its death makes them anew
  StartRoutine(Attacks());
  StartRoutine(Drift());
}

// The shots are put away while their pools still exist, and with their handlers off, so a dying
// bell sets off no last explosions.
void EnemyBellBehavior::Die(bool flash) {
  StopEverything();
  DestroyPools();
  EnemyBehavior::Die(flash);
}

void EnemyBellBehavior::StopEverything() {
  // Routines go first, so none can resume and add shots to the lists being emptied.
  StopAllRoutines();
  pattern_ = Pattern::None;
  IsMoving = false;
  IsMovingToCustomPoint = false;
  // A snapshot: putting a shot away must not reach back into the list.
  std::vector<Shot> shots;
  shots.swap(projectiles_);
  for (Shot& shot : shots) {
    if (WarningCircleBehavior* mark = shot.mark.Get()) mark->GetGameObject().SetActive(false);
    SimpleEnemyProjectileBehavior* projectile = shot.projectile.Get();
    if (projectile == nullptr) continue;
    // The handler comes off before Disable, so putting a bomb away here cannot count as a landing
    // and explode.
    projectile->onFinished.Remove(shot.handle);
    projectile->Disable();
  }
  std::vector<Explosion> explosions;
  explosions.swap(explosionTimers_);
  for (Explosion& explosion : explosions) {
    explosion.timer.Stop();
    if (Engine::Transform* effect = explosion.effect.Get()) effect->GetGameObject().SetActive(false);
  }
  if (explosionPool_ != nullptr) explosionPool_->DisableAllEntities();
  if (Engine::Animator* a = animator.Get()) a->SetBool(IS_CHARGING, false);
}

// Called from the animation. A clip may still be playing while the bell dies, and must not change
// its movement then; EndAttack has the same guard.
void EnemyBellBehavior::BeginAttack() {
  if (!IsAlive() || IsDying()) return;
  IsMoving = false;
  IsMovingToCustomPoint = false;
}

void EnemyBellBehavior::EndAttack() {
  if (!IsAlive() || IsDying()) return;
  IsMoving = true;
}

// Walks to one random point after another, pausing for movementCooldown between them. Without a
// fence it stays in the loop and looks again after the pause, so the arena may appear later.
Engine::Routine EnemyBellBehavior::Drift() {
  for (;;) {
    const StageFieldManager* field = GetWorld()->Services().Get<StageFieldManager>();
    const BossFenceBehavior* fence = field != nullptr ? field->Fence() : nullptr;
    if (fence != nullptr) {
      const Engine::Vec2 point = fence->GetRandomPointInside(POINT_INSIDE_WALL);
      IsMoving = true;
      // It may stand still for an attack meanwhile, or be unable to reach
      // the point: it gives up on it after a while.
      for (float elapsed = 0.0f; elapsed < DRIFT_GIVE_UP; elapsed += Engine::Time::DeltaTime()) {
        if ((Position2D() - point).SqrMagnitude() <= ARRIVED * ARRIVED) break;
        // ChargeStart clears the custom point along with IsMoving. Setting it again in each moving
        // frame lets the bell take up the same walk after an attack; the time it stood still
        // counts towards DRIFT_GIVE_UP.
        if (IsMoving) {
          IsMovingToCustomPoint = true;
          CustomPoint = point;
        }
        co_await Engine::NextFrame{};
      }
      IsMoving = false;
      IsMovingToCustomPoint = false;
    }
    // With no fence this is the loop's sole suspension, so the wait needs a floor: at a cooldown
    // of 0 it still pauses 0.05 seconds.
    co_await Engine::WaitForSeconds{std::max(Wait(movementCooldown), 0.05f)};
  }
}

// Waits one cooldown before the first attack, then repeats the three patterns in fixed order.
// Awaiting a pattern runs it to its end, so two never overlap, though shots of the last may still
// be flying when the next begins.
Engine::Routine EnemyBellBehavior::Attacks() {
  co_await Engine::WaitForSeconds{Wait(attackCooldown)};
  for (;;) {
    for (const Pattern pattern : {Pattern::Bombs, Pattern::Spikes, Pattern::Spiral}) {
      pattern_ = pattern;
      ChargeStart();
      if (pattern == Pattern::Bombs) co_await Bombs();
      if (pattern == Pattern::Spikes) co_await Spikes();
      if (pattern == Pattern::Spiral) co_await Spiral();
      if (Engine::Animator* a = animator.Get()) a->SetBool(IS_CHARGING, false);
      IsMoving = true;
      pattern_ = Pattern::None;
      // A pattern with no waves returns without waiting, so the floor of 0.05 seconds keeps the
      // cycle from spinning within one frame.
      co_await Engine::WaitForSeconds{std::max(Wait(attackCooldown), 0.05f)};
    }
  }
}

void EnemyBellBehavior::ChargeStart() {
  IsMoving = false;
  IsMovingToCustomPoint = false;
  Engine::Vec2 toHero = PlayerBehavior::CenterPosition() - Center();
  const float length = toHero.Magnitude();
  if (Engine::Animator* a = animator.Get()) {
    // With the hero right on the bell's centre there is no direction to normalise; the animator
    // keeps its last facing and the charge still starts.
    if (length > 1e-5f) {
      toHero = toHero / length;
      a->SetFloat(MOVE_X, toHero.x);
      a->SetFloat(MOVE_Y, toHero.y);
    }
    a->SetBool(IS_CHARGING, true);
  }
  PlaySound(CHARGE_HASH);
}

// Lists a shot and subscribes to its end. The handle is kept so that the subscription can be taken
// off before the projectile is used again. The reference returned holds until projectiles_ next
// grows or shrinks.
EnemyBellBehavior::Shot& EnemyBellBehavior::Remember(SimpleEnemyProjectileBehavior& projectile, bool bomb) {
  Shot shot;
  shot.projectile = &projectile;
  shot.bomb = bomb;
  shot.handle = projectile.onFinished.Add([this](SimpleEnemyProjectileBehavior* p) { OnProjectileFinished(p); });
  projectiles_.push_back(shot);
  return projectiles_.back();
}

// A wave has two halves. Bombs first appear one by one on the authored nodes and hang there; after
// simpleAttackStayDuration they are thrown in the same order, each at where the hero is at that
// moment, so moving between throws draws them apart.
Engine::Routine EnemyBellBehavior::Bombs() {
  std::vector<Engine::Ref<EnemyBellProjectile>> wave;
  wave.reserve(projectilePositions.size());
  for (int32_t w = 0; w < simpleAttackWavesCount; ++w) {
    wave.clear();
    for (const auto& ref : projectilePositions) {
      Engine::Transform* node = ref.Get();
      EnemyBellProjectile* bomb = bombPool_ != nullptr && node != nullptr ? bombPool_->GetEntity() : nullptr;
      // A node that yields no bomb is skipped without its pause.
      if (bomb == nullptr) continue;
      bomb->StickToTransform(*node);
      Remember(*bomb, true);
      wave.emplace_back(bomb);
      co_await Engine::WaitForSeconds{Wait(simpleAttackProjectileCooldown)};
    }
    co_await Engine::WaitForSeconds{Wait(simpleAttackStayDuration)};
    PlaySound(SHOOT_HASH);
    for (const auto& ref : wave) {
      EnemyBellProjectile* bomb = ref.Get();
      // Waits lie between hanging and throwing, so a bomb may be gone or no longer waiting by now;
      // such a one is not thrown.
      if (bomb == nullptr || !bomb->IsWaiting()) continue;
      const Engine::Vec2 from = bomb->GetTransform().Position().XY();
      const Engine::Vec2 hero = PlayerBehavior::CenterPosition();
      // The distance sets the flight time: a hero 6 units away and a speed of 3 give a lifetime of
      // 2. At distance 0 the aim falls back to straight down, since dividing would give no
      // direction.
      Engine::Vec2 aim = hero - from;
      const float distance = aim.Magnitude();
      aim = distance > 1e-5f ? aim / distance : Engine::Vec2{0.0f, -1.0f};
      // It ends exactly where the hero was; a speed the content check let
      // slip by keeps the authored lifetime rather than flying for ever.
      if (bomb->Speed > 0.0f && std::isfinite(bomb->Speed)) bomb->LifeTime = distance / bomb->Speed;
      bomb->SetDamage(EnemyDamage() * simpleAttackDamage);
      bomb->Init(from, aim);
      // Looked up afresh by address, because the list may have changed during the waits and an
      // index or reference kept from Remember could be stale.
      for (Shot& shot : projectiles_) {
        if (shot.projectile.Get() == bomb) MarkLanding(shot, from + aim * distance, bomb->LifeTime);
      }
      co_await Engine::WaitForSeconds{Wait(simpleAttackProjectileCooldown)};
    }
  }
}

// Growth and stay together last as long as the flight: 2 seconds make 0.15 of growth and 1.85 of
// stay. A flight shorter than the growth gets no stay, and OnProjectileFinished removes the mark
// when the bomb ends. Without a circle the bomb flies unmarked.
void EnemyBellBehavior::MarkLanding(Shot& shot, Engine::Vec2 at, float seconds) {
  auto* pools = GetWorld()->Services().Get<Pool::PoolsManager>();
  WarningCircleBehavior* circle =
      pools != nullptr ? pools->GetEntity<WarningCircleBehavior>(WarningCircleBehavior::POOL_NAME) : nullptr;
  if (circle == nullptr) return;
  circle->GetTransform().SetPosition({at.x, at.y, 0.0f});
  circle->Play(BOMB_MARK_SIZE, MARK_GROWTH, std::max(0.0f, seconds - MARK_GROWTH));
  shot.mark = circle;
}

Engine::Routine EnemyBellBehavior::Spikes() {
  for (int32_t w = 0; w < slowAttackWavesAmount; ++w) {
    PlaySound(SHOOT_HASH);
    for (int32_t i = 0; i < slowAttackRadialAmount; ++i) {
      // The step between spikes is fixed, so slowAttackRadialAmount sets how far round the ring
      // reaches, not how dense it is. Waves repeat the same angles.
      Fire(spikePool_.get(), SPIKE_STEP * static_cast<float>(i), slowAttackDamage);
    }
    co_await Engine::WaitForSeconds{Wait(slowAttackWaveCooldown)};
  }
}

// Fires the arms one after another, not together. With 4 arms the bases are 0, 90, 180 and 270
// degrees, and `turn` adds one to four SPIRAL_STEPs to them. It advances per arm, so the shots of
// one burst follow each other along the same line.
Engine::Routine EnemyBellBehavior::Spiral() {
  PlaySound(SHOOT_HASH);
  // No arms would mean dividing 360 by zero below.
  if (burstAttackRadialAmount <= 0) co_return;
  float turn = 0.0f;
  for (int32_t a = 0; a < burstAttackRadialAmount; ++a) {
    turn += SPIRAL_STEP;
    const float base = 360.0f / static_cast<float>(burstAttackRadialAmount) * static_cast<float>(a);
    for (int32_t k = 0; k < burstAttackSingleBurstAmount; ++k) {
      Fire(smallPool_.get(), base + turn, burstAttackDamage);
      co_await Engine::WaitForSeconds{Wait(burstAttackProjectileCooldown)};
    }
  }
}

void EnemyBellBehavior::Fire(Pool::PoolComponent<SimpleEnemyProjectileBehavior>* pool, float degrees,
                             float damageFactor) {
  SimpleEnemyProjectileBehavior* shot = pool != nullptr ? pool->GetEntity() : nullptr;
  if (shot == nullptr) return;
  shot->SetDamage(EnemyDamage() * damageFactor);
  // Remembered before Init, so that even an end reported during Init finds its entry.
  Remember(*shot, false);
  shot->Init(Center(), Up(degrees));
}

size_t EnemyBellBehavior::BombsWaiting() const {
  size_t waiting = 0;
  for (const Shot& shot : projectiles_) {
    // The list mixes bombs with spikes and small shots; the cast gives null for those and for
    // shots already gone.
    const auto* bomb = dynamic_cast<const EnemyBellProjectile*>(shot.projectile.Get());
    if (bomb != nullptr && bomb->IsWaiting()) ++waiting;
  }
  return waiting;
}

// Takes the shot off the list and its handler off the projectile before anything else, so one
// flight is handled once and the pooled object carries no old subscription into its next use. A
// projectile not on the list is ignored.
void EnemyBellBehavior::OnProjectileFinished(SimpleEnemyProjectileBehavior* projectile) {
  for (size_t i = 0; i < projectiles_.size(); ++i) {
    if (projectiles_[i].projectile.Get() != projectile) continue;
    // Copied, because erasing the entry would destroy the handle and mark still needed below.
    Shot shot = projectiles_[i];
    projectiles_.erase(projectiles_.begin() + static_cast<std::ptrdiff_t>(i));
    projectile->onFinished.Remove(shot.handle);
    if (WarningCircleBehavior* mark = shot.mark.Get()) mark->GetGameObject().SetActive(false);
    if (!shot.bomb) return;
    // Remember is given `true` for bell bombs alone, which is what makes this cast valid.
    const auto* bomb = static_cast<const EnemyBellProjectile*>(projectile);
    // A bomb marked Successful bursts on the hero's centre, another one where it stopped.
    Explode(bomb->Successful ? PlayerBehavior::CenterPosition() : bomb->GetTransform().Position().XY());
    return;
  }
}

// The sound comes first, so a bomb is heard even when no effect can be had from the pool. The
// random pitch keeps bombs landing close together from sounding alike.
void EnemyBellBehavior::Explode(Engine::Vec2 at) {
  PlaySound(EXPLODE_HASH, Engine::Random::Range(0.9f, 1.1f));
  Engine::Transform* effect = explosionPool_ != nullptr ? explosionPool_->GetEntity() : nullptr;
  if (effect == nullptr) return;
  effect->SetPosition({at.x, at.y, 0.0f});
  if (auto* particle = effect->GetGameObject().GetComponentInChildren<Engine::ParticleSystem>()) particle->Play();
  if (auto* a = effect->GetGameObject().GetComponentInChildren<Engine::Animator>()) a->Play("Explode");
  Engine::Ref<Engine::Transform> ref(effect);
  // Listed before its timer starts, so StopEverything and OnDestroy can reach it. The callback
  // finds the entry by effect and not by index, as earlier explosions leave the list and shift the
  // rest.
  explosionTimers_.push_back({ref, {}});
  explosionTimers_.back().timer = Easing::EasingManager::DoAfter(*this, EXPLOSION_STAY, [this, ref] {
    if (Engine::Transform* e = ref.Get()) e->GetGameObject().SetActive(false);
    explosionTimers_.erase(std::remove_if(explosionTimers_.begin(), explosionTimers_.end(),
                                          [&ref](const Explosion& x) { return x.effect.Get() == ref.Get(); }),
                           explosionTimers_.end());
  });
}

}  // namespace Brannoch::Enemy
