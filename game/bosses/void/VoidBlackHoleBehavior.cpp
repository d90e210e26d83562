/*
 * Runs a single hole from opening to being put away, as a damage area and as a source of shot
 * rings. Charge queues a due time in volleys_ and Update calls Fire when it comes. Hide starts the
 * closing, which OnHidden ends by switching the object off; Clear skips the animation. Reset is
 * the shared way out: it may run several times for one closing, so it has to stay harmless when
 * repeated.
 */
#include "game/bosses/void/VoidBlackHoleBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/bosses/TelegraphRegistry.h"
#include "game/core/StageController.h"
#include "game/core/StageData.h"
#include "game/player/PlayerBehavior.h"

namespace Brannoch::Enemy {

namespace {

const int HIDE = Engine::Animator::StringToHash(VoidBlackHoleBehavior::HIDE_TRIGGER);

}  // namespace

void VoidBlackHoleBehavior::Fields(Engine::FieldVisitor& v) {
  v("animator", animator);
  v("spriteRenderer", spriteRenderer);
  v("chargeParticle", chargeParticle);
  v("projectileDamage", projectileDamage);
}

void VoidBlackHoleBehavior::Awake() {
  volleys_.reserve(4);
  shots_.Reserve(3 * VOLLEY_SIZE);
  if (Engine::Animator* a = animator.Get()) a->RegisterOperation(HIDDEN_EVENT, this, [this] { OnHidden(); });
}

void VoidBlackHoleBehavior::OnDestroy() {
  if (Engine::Animator* a = animator.Get()) a->UnregisterOperations(this);
  Reset();
  shots_.ForgetAll();
}

void VoidBlackHoleBehavior::OnEnable() {
  isHiding_ = false;
  heroInside_ = false;
  volleys_.clear();
  // A hole from the pool opens again rather than showing the end of its last close.
  if (Engine::Animator* a = animator.Get()) {
    // A hide trigger left unused would close the reopened hole at once.
    a->ResetTrigger(HIDE);
    if (const Engine::AnimatorControllerData* c = a->controller.Get()) a->Play(c->defaultState);
  }
}

void VoidBlackHoleBehavior::OnDisable() {
  // Put away however it went: no ring of a hole that is gone, no hurting.
  Reset();
}

// Drops the queued rings, the borrowed pool, the telegraph and the particles. Shots already fired
// are left alone; Clear sees to those.
void VoidBlackHoleBehavior::Reset() {
  volleys_.clear();
  volleyPool_ = nullptr;
  StopHurting();
  if (Engine::ParticleSystem* p = chargeParticle.Get()) p->Stop(true);
}

void VoidBlackHoleBehavior::StopHurting() {
  heroInside_ = false;
  if (Engine::World* world = GetWorld()) TelegraphRegistry::Of(*world).ClearLane(this);
}

// Without a sprite the box has no size and sits at the hole's position.
Engine::Rect VoidBlackHoleBehavior::Box() const {
  if (const Engine::SpriteRenderer* sprite = spriteRenderer.Get()) return sprite->Bounds();
  const Engine::Vec2 at = GetTransform().Position().XY();
  return {at.x, at.y, 0.0f, 0.0f};
}

bool VoidBlackHoleBehavior::Intersects(const VoidBlackHoleBehavior& other) const {
  return Box().Overlaps(other.Box());
}

bool VoidBlackHoleBehavior::Contains(Engine::Vec2 point) const {
  return Box().Contains(point);
}

void VoidBlackHoleBehavior::Update() {
  const double now = Engine::Time::TimeSinceStart();
  if (isHiding_) {
    // Stands in for an animation event that does not come, so the object is still switched off.
    if (now >= hidingSince_ + HIDDEN_AT_THE_LATEST) OnHidden();
    return;
  }
  // Each due time is now plus the same delay, so the list is sorted and the front is the earliest.
  // A slow frame may fire several rings.
  while (!volleys_.empty() && now >= volleys_.front()) {
    volleys_.erase(volleys_.begin());
    Fire();
  }
  PlayerBehavior* hero = PlayerBehavior::Player();
  const Engine::Rect box = Box();
  // The circle's radius is half the longer side: a 4 by 3 box gives 2. Hurting itself goes by the
  // box.
  TelegraphRegistry::Of(*GetWorld()).SetSpot(this, box.Center(), 0.5f * std::max(box.width, box.height));
  const bool inside = hero != nullptr && box.Contains(PlayerBehavior::CenterPosition());
  // Entering at 10.0 puts the first hit at 11.0; stepping out and back in starts the second over.
  if (inside && !heroInside_) nextHurtAt_ = now + HURT_INTERVAL;
  heroInside_ = inside;
  if (inside && now >= nextHurtAt_) {
    // Counted from the due time rather than from now, so frame length does not stretch the
    // interval.
    nextHurtAt_ += HURT_INTERVAL;
    hero->TakeDamage(Damage);
  }
}

void VoidBlackHoleBehavior::Hide() {
  if (isHiding_) return;
  isHiding_ = true;
  hidingSince_ = Engine::Time::TimeSinceStart();
  // A closing hole neither hurts nor fires what it was charging.
  Reset();
  if (Engine::Animator* a = animator.Get()) a->SetTrigger(HIDE);
}

void VoidBlackHoleBehavior::OnHidden() {
  // Ignores an event that comes when the hole is not closing, such as one left over after
  // reopening.
  if (!isHiding_) return;
  isHiding_ = false;
  GetGameObject().SetActive(false);
}

void VoidBlackHoleBehavior::Charge(ProjectilePool& pool) {
  if (isHiding_ || !GetGameObject().ActiveInHierarchy()) return;
  volleyPool_ = &pool;
  volleys_.push_back(Engine::Time::TimeSinceStart() + VOLLEY_DELAY);
  if (Engine::ParticleSystem* p = chargeParticle.Get()) p->Play();
}

void VoidBlackHoleBehavior::Fire() {
  if (volleyPool_ == nullptr) return;
  const StageData* stage = StageController::Stage();
  const float damage = projectileDamage * (stage != nullptr ? stage->enemyDamage : 1.0f);
  const Engine::Vec2 from = GetTransform().Position().XY();
  for (int i = 0; i < VOLLEY_SIZE; ++i) {
    SimpleEnemyProjectileBehavior* projectile = volleyPool_->GetEntity();
    // A pool with nothing to give cuts the ring short.
    if (projectile == nullptr) return;
    projectile->SetDamage(damage);
    // Shot 0 goes straight up and shot 5, at 180 degrees, straight down; ten steps of 36 close the
    // circle, so size and step must change together.
    projectile->Init(from, Engine::Vec2{0.0f, 1.0f}.Rotated(VOLLEY_STEP_DEGREES * static_cast<float>(i)));
    shots_.Track(*projectile, *this);
  }
}

void VoidBlackHoleBehavior::Clear() {
  Reset();
  isHiding_ = false;
  shots_.DisableAll();
  GetGameObject().SetActive(false);
}

}  // namespace Brannoch::Enemy
