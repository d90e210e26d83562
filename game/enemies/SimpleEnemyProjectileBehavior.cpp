#include "game/enemies/SimpleEnemyProjectileBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/bosses/TelegraphRegistry.h"
#include "game/enemies/AuthoredChecks.h"

namespace Brannoch::Enemy {

void SimpleEnemyProjectileBehavior::Fields(Engine::FieldVisitor& v) {
  v("speed", speed);
  v("lifetime", lifetime);
  v("hideOnHit", hideOnHit);
}

void SimpleEnemyProjectileBehavior::CheckFields(Engine::ReadContext& ctx) {
  RequireAbove(ctx, "speed", speed, 0.0f, 0.0f, true);
  RequireAbove(ctx, "lifetime", lifetime, 0.0f, 3.0f);
}

namespace {

// How far ahead a shot's path shows, seconds of its flight.
constexpr float PATH_LOOKAHEAD = 1.0f;

}  // namespace

void SimpleEnemyProjectileBehavior::Awake() {
  Speed = speed;
  LifeTime = lifetime;
  if (const auto* circle = GetGameObject().GetComponent<Engine::CircleCollider2D>()) {
    const Engine::Vec3 scale = GetTransform().LossyScale();
    pathWidth_ = 2.0f * circle->Radius() * std::max(std::abs(scale.x), std::abs(scale.y));
  }
}

void SimpleEnemyProjectileBehavior::ShowPath() {
  Engine::World* world = GetWorld();
  if (world == nullptr || !(pathWidth_ > 0.0f)) return;
  const double left = endTime_ - Engine::Time::TimeSinceStart();
  const float ahead = Speed * std::min(PATH_LOOKAHEAD, static_cast<float>(std::max(0.0, left)));
  const Engine::Vec3 at = GetTransform().Position();
  // A shot standing still (a mine) covers its own circle.
  TelegraphRegistry::Of(*world).SetLane(this, {at.x, at.y}, direction_, std::max(ahead, pathWidth_ * 0.5f), pathWidth_);
}

void SimpleEnemyProjectileBehavior::HidePath() {
  if (Engine::World* world = GetWorld()) {
    if (auto* registry = world->Services().Get<TelegraphRegistry>()) registry->ClearLane(this);
  }
}

void SimpleEnemyProjectileBehavior::Init(Engine::Vec2 position, Engine::Vec2 direction) {
  GetTransform().SetPosition({position.x, position.y, 0.0f});
  direction_ = direction;
  isActive_ = true;
  endTime_ = Engine::Time::TimeSinceStart() + static_cast<double>(LifeTime);
  ShowPath();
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
  ShowPath();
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
  HidePath();
  GetGameObject().SetActive(false);
  onFinished.Raise(this);
}

void SimpleEnemyProjectileBehavior::OnDisable() {
  // Put away from outside (a pool cleared by its owner, the scene ending):
  // it ends quietly. Whoever put it away knows, and at a scene's end its
  // owner may be gone before it.
  HidePath();
  isActive_ = false;
  Speed = speed;
  LifeTime = lifetime;
}

}  // namespace Brannoch::Enemy
