/*
 * Takes one thrown mine from flight through waiting, shaking and burst until it can be thrown
 * again. Spawn starts a growth tween and a flight tween; the flight's end arms the collider, the
 * hero's step starts the shake timer, and Burst leaves a last timer that puts the mine away and
 * raises onExploded. The flags isShaking_, landed_ and burst_ decide whether a step counts.
 * Delayed callbacks hold a Ref and test it, since the mine may be gone when they run.
 */
#include "game/bosses/wasp/HoneyMineBehavior.h"

#include <algorithm>

#include "engine/core/StringHash.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "game/bosses/TelegraphRegistry.h"
#include "game/core/GameController.h"
#include "game/player/PlayerBehavior.h"
#include "game/services/audio/IAudioManager.h"
#include "game/services/easing/EasingExtensions.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/pool/PoolsManager.h"

namespace Brannoch::Enemy {

namespace {
const int LAND_TRIGGER = Engine::Animator::StringToHash("Land");
const int SHAKE_TRIGGER = Engine::Animator::StringToHash("Shake");
// The warning over a shaking mine grows this fast, seconds.
constexpr float WARNING_GROW = 0.15f;
constexpr int32_t BURST_SOUND = Engine::StringHash("Honey Mine Burst");
}  // namespace

void HoneyMineBehavior::Fields(Engine::FieldVisitor& v) {
  v("animator", animator);
  v("explosionParticle", explosionParticle);
  v("mineCollider", mineCollider);
  v("movementCurve", movementCurve);
  v("damageRadius", damageRadius);
  v("blobObject", blobObject);
}

// Three nested lerps give the curve, which leans toward `key` without passing through it. From
// (0,0) over (2,2) to (4,0) at t 0.5 the inner lerps give (1,1) and (3,1), and the outer one
// (2,1).
Engine::Vec2 HoneyMineBehavior::EvaluateQuadratic(Engine::Vec2 p1, Engine::Vec2 key, Engine::Vec2 p2, float t) {
  const float u = std::clamp(t, 0.0f, 1.0f);
  return Engine::Vec2::Lerp(Engine::Vec2::Lerp(p1, key, u), Engine::Vec2::Lerp(key, p2, u), u);
}

// A mine is reused, so what is left of the last throw is undone before a new one starts. The
// collider stays off until the landing, so flying over the hero sets nothing off.
void HoneyMineBehavior::Spawn(Engine::Vec2 position, Engine::Vec2 direction, Engine::Vec2 landing) {
  StopTimers();
  ReleaseWarningCircle();
  isShaking_ = false;
  landed_ = false;
  burst_ = false;
  if (Engine::Collider2D* collider = mineCollider.Get()) collider->SetEnabled(false);
  if (Engine::GameObject* blob = blobObject.Get()) blob->SetActive(true);

  Engine::Transform& t = GetTransform();
  // With position (5,2) and direction (1,0) the arc starts at (4.7,2) and bends over (6,2), so the
  // mine leaves forward even when the landing point is behind her.
  const Engine::Vec2 start = position - direction * BACK_FROM_START;
  const Engine::Vec2 key = position + direction;
  t.SetPosition({start.x, start.y, 0.0f});
  t.SetLocalScale({SPAWN_SCALE, SPAWN_SCALE, 1.0f});
  growth_ = Easing::EasingExtensions::DoLocalScale(t, {1.0f, 1.0f, 1.0f}, GROW_DURATION);
  Engine::Ref<HoneyMineBehavior> self(this);
  flight_ = Easing::EasingManager::DoFloat(*this, 0.0f, 1.0f, FLIGHT_DURATION, [self, start, key, landing](float f) {
    HoneyMineBehavior* mine = self.Get();
    if (mine == nullptr) return;
    // The curve's value is clamped inside EvaluateQuadratic, so one that overshoots 1 holds the
    // mine at the landing point instead of carrying it past.
    const Engine::Vec2 at = EvaluateQuadratic(start, key, landing, mine->movementCurve.Evaluate(f));
    mine->GetTransform().SetPosition({at.x, at.y, 0.0f});
  });
  flight_.SetOnFinish([self, landing] {
    HoneyMineBehavior* mine = self.Get();
    if (mine == nullptr) return;
    // Wherever the curve ends, the mine lies where it was thrown at.
    mine->GetTransform().SetPosition({landing.x, landing.y, 0.0f});
    // Set before the collider comes on: OnTriggerEnter2D refuses a step while this is false.
    mine->landed_ = true;
    if (Engine::Animator* a = mine->animator.Get()) a->SetTrigger(LAND_TRIGGER);
    if (Engine::Collider2D* collider = mine->mineCollider.Get()) collider->SetEnabled(true);
    mine->MarkDanger(true);
  });
}

void HoneyMineBehavior::OnTriggerEnter2D(Engine::Collider2D& other) {
  // isShaking_ stays true through the burst until the mine is cleared, so a second step cannot
  // start a second timer over the first.
  if (isShaking_ || !landed_ || burst_) return;
  // The parents are searched as well, so a collider on a child of the hero counts as the hero.
  if (other.GetGameObject().GetComponentInParent<PlayerBehavior>() == nullptr) return;
  isShaking_ = true;
  if (Engine::Animator* a = animator.Get()) a->SetTrigger(SHAKE_TRIGGER);
  Engine::World* world = GetWorld();
  Pool::PoolsManager* pools = world != nullptr ? world->Services().Get<Pool::PoolsManager>() : nullptr;
  if (WarningCircleBehavior* circle =
          pools != nullptr ? pools->GetEntity<WarningCircleBehavior>(WarningCircleBehavior::POOL_NAME) : nullptr) {
    warningCircle_ = circle;
    circle->GetTransform().SetPosition(GetTransform().Position());
    Engine::Ref<HoneyMineBehavior> self(this);
    // The growing and holding times add up to the shake, 0.15 + 0.85 = 1 second, so the circle
    // lasts until the burst. The size passed is the diameter of the damage area.
    circle->Play(2.0f * damageRadius, WARNING_GROW, std::max(0.0f, SHAKE_DURATION - WARNING_GROW), [self] {
      // Back in the shared pool after this call: no longer this mine's to put away.
      if (HoneyMineBehavior* mine = self.Get()) mine->warningCircle_.Reset();
    });
  }
  Engine::Ref<HoneyMineBehavior> self(this);
  timer_ = Easing::EasingManager::DoAfter(*this, SHAKE_DURATION, [self] {
    if (HoneyMineBehavior* mine = self.Get()) mine->Burst();
  });
}

void HoneyMineBehavior::Burst() {
  burst_ = true;
  MarkDanger(false);
  ReleaseWarningCircle();
  if (Engine::Collider2D* collider = mineCollider.Get()) collider->SetEnabled(false);
  if (Engine::ParticleSystem* effect = explosionParticle.Get()) effect->Play();
  if (Audio::IAudioManager* audio = GameController::AudioManager()) audio->PlaySound(BURST_SOUND, 1.0f, 1.0f);
  if (Engine::GameObject* blob = blobObject.Get()) blob->SetActive(false);
  if (PlayerBehavior* hero = PlayerBehavior::Player()) {
    const Engine::Vec2 feet = hero->GetTransform().Position().XY();
    // Measured at the burst and not at the step, so a hero who got away during the shake is
    // spared. With a radius of 1, a distance of 0.9 hurts and exactly 1 does not.
    if (Engine::Vec2::Distance(GetTransform().Position().XY(), feet) < damageRadius) hero->TakeDamage(Damage);
  }
  Engine::Ref<HoneyMineBehavior> self(this);
  // Only the blob is hidden so far; the mine's own object stays active for these seconds while the
  // explosion effect plays.
  timer_ = Easing::EasingManager::DoAfter(*this, AFTER_BURST, [self] {
    HoneyMineBehavior* mine = self.Get();
    if (mine == nullptr) return;
    // Cleared before the event, so listeners get a mine that is already put away with its flags
    // reset.
    mine->Clear();
    mine->onExploded.Raise(mine);
  });
}

void HoneyMineBehavior::MarkDanger(bool dangerous) {
  // A blob on the ground is plain to see and a player walks round it; the
  // bot is told of it too.
  Engine::World* world = GetWorld();
  if (world == nullptr) return;
  if (dangerous) {
    TelegraphRegistry::Of(*world).SetSpot(this, GetTransform().Position().XY(), 0.5f * DANGER_WIDTH);
  } else {
    TelegraphRegistry::Of(*world).ClearLane(this);
  }
}

void HoneyMineBehavior::ReleaseWarningCircle() {
  WarningCircleBehavior* circle = warningCircle_.Get();
  // The reference is emptied before the circle is switched off, so nothing that runs during the
  // switch finds it still held here.
  warningCircle_.Reset();
  if (circle != nullptr) circle->GetGameObject().SetActive(false);
}

void HoneyMineBehavior::StopTimers() {
  MarkDanger(false);
  timer_.Stop();
  flight_.Stop();
  growth_.Stop();
}

// Does not raise onExploded; the timer in Burst does that itself after this call. An owner that
// clears a mine early must drop it from its own lists.
void HoneyMineBehavior::Clear() {
  StopTimers();
  ReleaseWarningCircle();
  if (Engine::Collider2D* collider = mineCollider.Get()) collider->SetEnabled(false);
  GetGameObject().SetActive(false);
  if (Engine::GameObject* blob = blobObject.Get()) blob->SetActive(true);
  isShaking_ = false;
  landed_ = false;
  burst_ = false;
}

void HoneyMineBehavior::OnDisable() {
  // Put away from outside (its pool emptied, the scene ending): no timer of
  // this throw may reach the next one.
  StopTimers();
  ReleaseWarningCircle();
  isShaking_ = false;
  landed_ = false;
}

}  // namespace Brannoch::Enemy
