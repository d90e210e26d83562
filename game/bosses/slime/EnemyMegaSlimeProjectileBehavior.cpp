/*
 * Moves one blade through its whole attack in a single coroutine, with the stage recording how far
 * it has got. Init ends any earlier flight before starting a new one, and Disable, Clear and
 * OnDisable all end it through StopFlight. The collider is switched on only for the strike, so the
 * rise and the fall do no harm. The landing spot is read from the warning circle, not from the
 * hero.
 */
#include "game/bosses/slime/EnemyMegaSlimeProjectileBehavior.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/StringHash.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/core/CameraManager.h"
#include "game/core/GameController.h"
#include "game/player/PlayerBehavior.h"
#include "game/services/audio/IAudioManager.h"
#include "game/services/easing/EasingFunctions.h"
#include "game/services/pool/PoolsManager.h"

namespace Brannoch::Enemy {

namespace {

const int IS_FLYING_DOWN = Engine::Animator::StringToHash("Is Flying Down");
// The animator's state of the rising blade; the others follow from "Is Flying Down".
constexpr const char* RISE_STATE = "Rise";
constexpr int32_t SWORD_FLY_HASH = Engine::StringHash("PrinceSwordFly");
constexpr int32_t SWORD_HIT_HASH = Engine::StringHash("PrinceSwordHit");

// A bool field that may only be false: true is reported and read as false.
const Engine::FieldOps& NeverHidesOnHit() {
  // A copy of the ordinary bool operations with only read replaced. It is static, so it is built
  // once and the returned reference stays valid.
  static const Engine::FieldOps ops = [] {
    Engine::FieldOps o = Engine::FieldOpsOf<bool>();
    o.read = [](void* field, const Engine::Json& value, Engine::ReadContext& ctx) {
      Engine::FieldOpsOf<bool>().read(field, value, ctx);
      bool& hides = *static_cast<bool*>(field);
      if (!hides) return;
      ctx.Problem(
          "a sky sword must not hide on hit: it would end at its first touch, in the middle of its attack; "
          "using false");
      hides = false;
    };
    return o;
  }();
  return ops;
}

void PlaySound(int32_t hash) {
  if (Audio::IAudioManager* audio = GameController::AudioManager()) audio->PlaySound(hash);
}

}  // namespace

EnemyMegaSlimeProjectileBehavior::EnemyMegaSlimeProjectileBehavior() {
  // Covers data that leaves the field out, where the checking read would not run.
  hideOnHit = false;
}

void EnemyMegaSlimeProjectileBehavior::Fields(Engine::FieldVisitor& v) {
  // The base Fields is not called; the inherited speed, lifetime and hideOnHit are visited here,
  // which lets hideOnHit go through its own operations. A field added to the base must be listed
  // here too if this sword is to read it.
  v("speed", speed);
  v("lifetime", lifetime);
  v.Visit("hideOnHit", &hideOnHit, NeverHidesOnHit());
  v("projectileCollider", projectileCollider);
  v("visuals", visuals);
  v("animator", animator);
  v("hitParticle", hitParticle);
}

bool EnemyMegaSlimeProjectileBehavior::Hurts() const {
  const Engine::Collider2D* collider = projectileCollider.Get();
  return collider != nullptr && collider->IsEnabled() && IsActive();
}

void EnemyMegaSlimeProjectileBehavior::SetHurting(bool hurting) {
  if (Engine::Collider2D* collider = projectileCollider.Get()) collider->SetEnabled(hurting);
}

void EnemyMegaSlimeProjectileBehavior::SetFlyingDown(bool flyingDown) {
  if (Engine::Animator* a = animator.Get()) a->SetBool(IS_FLYING_DOWN, flyingDown);
}

void EnemyMegaSlimeProjectileBehavior::ShowVisuals(bool shown) {
  if (Engine::GameObject* v = visuals.Get()) v->SetActive(shown);
}

void EnemyMegaSlimeProjectileBehavior::Init(Engine::Vec2 position, Engine::Vec2 direction) {
  StopFlight();
  SimpleEnemyProjectileBehavior::Init(position, direction);
  // Comes after the base Init, so the blade starts with its collider off whatever that call did to
  // it.
  SetHurting(false);
  ShowVisuals(true);
  // Its last life ended stuck in the ground: this one starts point up.
  if (Engine::Animator* a = animator.Get()) a->Play(RISE_STATE);
  SetFlyingDown(false);
  flight_ = StartRoutine(Flight(position));
}

Engine::Routine EnemyMegaSlimeProjectileBehavior::Flight(Engine::Vec2 from) {
  Engine::Transform& t = GetTransform();
  // Up and out of the view.
  stage_ = Stage::Rising;
  // Read once, so a camera moving during the rise does not bend the path. With a top bound of 5
  // the blade ends at y = 7.
  const Engine::Vec2 top{from.x, CameraManager::TopBound() + ABOVE_VIEW};
  for (float elapsed = 0.0f; elapsed < RISE_DURATION;) {
    co_await Engine::NextFrame{};
    elapsed += Engine::Time::DeltaTime();
    // The last step is held to exactly 1 so the blade stops at the top: 0.32 s elapsed of 0.3
    // would otherwise give about 1.07 and overshoot.
    const float e = Easing::EasingFunctions::ApplyEasing(elapsed >= RISE_DURATION ? 1.0f : elapsed / RISE_DURATION,
                                                         Easing::EasingType::SineIn);
    const Engine::Vec2 at = from + (top - from) * e;
    t.SetPosition({at.x, at.y, 0.0f});
  }
  ShowVisuals(false);

  // The mark: it trails after the hero, so a hero on the move leaves it behind.
  stage_ = Stage::Marking;
  Engine::World* world = GetWorld();
  auto* pools = world != nullptr ? world->Services().Get<Pool::PoolsManager>() : nullptr;
  WarningCircleBehavior* circle =
      pools != nullptr ? pools->GetEntity<WarningCircleBehavior>(WarningCircleBehavior::POOL_NAME) : nullptr;
  const PlayerBehavior* hero = PlayerBehavior::Player();
  // This first mark is also the fallback: if there is no circle, the blade falls where the hero
  // stood at this moment, or where it started if there was no hero.
  Engine::Vec2 mark = hero != nullptr ? hero->GetTransform().Position().XY() : from;
  if (circle != nullptr) {
    warningCircle_ = circle;
    circle->GetTransform().SetPosition({mark.x, mark.y, 0.0f});
    circle->Play(CIRCLE_SIZE, CIRCLE_GROWTH, CIRCLE_STAY);
    if (hero != nullptr) circle->Follow(hero->GetGameObject(), {}, CIRCLE_DRAG * Engine::Time::DeltaTime());
  }
  co_await Engine::WaitForSeconds{MARK_DURATION};

  // The fall onto wherever the circle got to.
  stage_ = Stage::Falling;
  // The circle is looked up again because it may have gone during the wait. Following stops before
  // the position is read, so the circle and the landing spot stay together during the fall.
  if (WarningCircleBehavior* c = warningCircle_.Get()) {
    c->StopFollowing();
    mark = c->GetTransform().Position().XY();
  }
  // The top bound is read afresh, as the view may have moved during the mark. The blade takes the
  // mark's x, so it falls straight down.
  const Engine::Vec2 sky{mark.x, CameraManager::TopBound() + ABOVE_VIEW};
  t.SetPosition({sky.x, sky.y, 0.0f});
  ShowVisuals(true);
  SetFlyingDown(true);
  PlaySound(SWORD_FLY_HASH);
  for (float elapsed = 0.0f; elapsed < FALL_DURATION;) {
    co_await Engine::NextFrame{};
    elapsed += Engine::Time::DeltaTime();
    // No easing here: the fall has constant speed, and 0.25 s of 0.5 is exactly half way.
    const float e = elapsed >= FALL_DURATION ? 1.0f : elapsed / FALL_DURATION;
    const Engine::Vec2 at = sky + (mark - sky) * e;
    t.SetPosition({at.x, at.y, 0.0f});
  }

  // The strike: it hurts only for a moment after it lands.
  stage_ = Stage::Striking;
  SetFlyingDown(false);
  SetHurting(true);
  if (Engine::ParticleSystem* particle = hitParticle.Get()) particle->Play();
  PlaySound(SWORD_HIT_HASH);
  if (WarningCircleBehavior* c = warningCircle_.Get()) c->GetGameObject().SetActive(false);
  // Dropped at once, so a later StopFlight cannot switch off a circle that the pool may by then
  // have given to another sword.
  warningCircle_.Reset();
  co_await Engine::WaitForSeconds{HURT_DURATION};
  SetHurting(false);
  stage_ = Stage::Fading;
  // What is left of the two seconds: 2.0 - 0.5 - 0.3 = 1.2 s, with the blade still shown but no
  // longer hurting.
  co_await Engine::WaitForSeconds{FALL_TO_END - FALL_DURATION - HURT_DURATION};
  // The handle is emptied before Disable, because StopFlight would otherwise stop the very routine
  // that is running this line.
  flight_ = {};
  Disable();
}

// May run more than once for one ending, through Disable and then OnDisable. A second pass finds
// an empty handle and no circle, and just sets the same resting values again.
void EnemyMegaSlimeProjectileBehavior::StopFlight() {
  if (!flight_.IsNull()) StopRoutine(flight_);
  flight_ = {};
  if (WarningCircleBehavior* circle = warningCircle_.Get()) circle->GetGameObject().SetActive(false);
  warningCircle_.Reset();
  SetHurting(false);
  SetFlyingDown(false);
  stage_ = Stage::Idle;
}

void EnemyMegaSlimeProjectileBehavior::Disable() {
  StopFlight();
  SimpleEnemyProjectileBehavior::Disable();
}

void EnemyMegaSlimeProjectileBehavior::Clear() {
  StopFlight();
  GetGameObject().SetActive(false);
}

void EnemyMegaSlimeProjectileBehavior::OnDisable() {
  // Put away by anyone, it takes its circle with it: a circle left on the
  // ground would keep warning of a blow that never comes.
  StopFlight();
  SimpleEnemyProjectileBehavior::OnDisable();
}

}  // namespace Brannoch::Enemy
