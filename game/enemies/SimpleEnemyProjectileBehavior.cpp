#include "game/enemies/SimpleEnemyProjectileBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace Brannoch::Enemy {

void SimpleEnemyProjectileBehavior::Fields(Engine::FieldVisitor& v) {
  v("speed", speed);
  v("lifetime", lifetime);
  v("hideOnHit", hideOnHit);
}

void SimpleEnemyProjectileBehavior::Awake() {
  Speed = speed;
  LifeTime = lifetime;
}

void SimpleEnemyProjectileBehavior::Init(Engine::Vec2 position, Engine::Vec2 direction) {
  GetTransform().SetPosition({position.x, position.y, 0.0f});
  direction_ = direction;
  isActive_ = true;
  endTime_ = Engine::Time::TimeSinceStart() + static_cast<double>(LifeTime);
}

void SimpleEnemyProjectileBehavior::Update() {
  if (!isActive_) return;
  if (Engine::Time::TimeSinceStart() > endTime_) {
    Disable();
    return;
  }
  if (Speed > 0.0f) {
    Engine::Transform& t = GetTransform();
    const Engine::Vec3 at = t.Position();
    const float step = Speed * Engine::Time::DeltaTime();
    t.SetPosition({at.x + direction_.x * step, at.y + direction_.y * step, at.z});
  }
}

void SimpleEnemyProjectileBehavior::OnTriggerEnter2D(Engine::Collider2D&) {
  if (isActive_ && hideOnHit) SuccessfulHit();
}

void SimpleEnemyProjectileBehavior::SuccessfulHit() {
  Disable();
}

void SimpleEnemyProjectileBehavior::Disable() {
  // A hit and the end of its life in one frame, or a second owner's call,
  // must not put away a projectile already handed out again.
  if (!isActive_) return;
  isActive_ = false;
  Speed = speed;
  LifeTime = lifetime;
  GetGameObject().SetActive(false);
  onFinished.Raise(this);
}

void SimpleEnemyProjectileBehavior::OnDisable() {
  // Put away from outside (a pool cleared by its owner, the scene ending):
  // it ends quietly. Whoever put it away knows, and at a scene's end its
  // owner may be gone before it.
  isActive_ = false;
  Speed = speed;
  LifeTime = lifetime;
}

}  // namespace Brannoch::Enemy
