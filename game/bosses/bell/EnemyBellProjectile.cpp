/*
 * Moves a bomb between two states, waiting and flying, told apart by IsActive() and hiddenParent_.
 * StickToTransform starts the wait, in which Update copies the node's position and a tween grows
 * the scale; Init drops the node and hands the flight to the base class. OnDisable clears both
 * tween and node, so a reused bomb starts with neither.
 */
#include "game/bosses/bell/EnemyBellProjectile.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "game/services/easing/EasingManager.h"

namespace Brannoch::Enemy {

namespace {

// A speed that must be a number above 0: anything else is reported and the
// field keeps the value it had.
const Engine::FieldOps& SpeedAboveZero() {
  static const Engine::FieldOps ops = [] {
    Engine::FieldOps o = Engine::FieldOpsOf<float>();
    // The plain float reader runs first and its result is judged after: with 5 in the field, an
    // authored 0 is reported and 5 goes back. NaN fails the comparison, infinity the isfinite
    // test.
    o.read = [](void* field, const Engine::Json& value, Engine::ReadContext& ctx) {
      float& speed = *static_cast<float*>(field);
      const float kept = speed;
      Engine::FieldOpsOf<float>().read(field, value, ctx);
      if (speed > 0.0f && std::isfinite(speed)) return;
      ctx.Problem("a bell bomb's speed " + std::to_string(speed) +
                  " must be above 0: a bomb that does not move never ends; kept " + std::to_string(kept));
      speed = kept;
    };
    return o;
  }();
  return ops;
}

}  // namespace

void EnemyBellProjectile::Fields(Engine::FieldVisitor& v) {
  v.Visit("speed", &speed, SpeedAboveZero());
  v("lifetime", lifetime);
  v("hideOnHit", hideOnHit);
}

void EnemyBellProjectile::StickToTransform(Engine::Transform& node) {
  hiddenParent_ = &node;
  localPosition_ = {};
  Successful = false;
  SetDamage(0.0f);  // a touch while it waits is no hit: its damage comes with the launch
  Engine::Transform& t = GetTransform();
  const Engine::Vec3 at = node.Position();
  t.SetPosition({at.x, at.y, 0.0f});
  // A tween left from an earlier wait would go on writing the scale against the new one.
  StopGrowing();
  t.SetLocalScale({0.0f, 0.0f, 1.0f});
  scale_ = Easing::EasingManager::DoFloat(*this, 0.0f, 1.0f, GROW_DURATION, [this](float s) {
    GetTransform().SetLocalScale({s, s, 1.0f});
  });
}

void EnemyBellProjectile::Init(Engine::Vec2 position, Engine::Vec2 direction) {
  hiddenParent_.Reset();
  SimpleEnemyProjectileBehavior::Init(position, direction);
}

void EnemyBellProjectile::Update() {
  if (!IsActive()) {
    // Waiting: it rides along with its node.
    if (const Engine::Transform* node = hiddenParent_.Get()) {
      const Engine::Vec3 at = node->Position() + localPosition_;
      GetTransform().SetPosition({at.x, at.y, 0.0f});
    }
    return;
  }
  SimpleEnemyProjectileBehavior::Update();
}

void EnemyBellProjectile::SuccessfulHit() {
  // Set before the base call, so whatever that call sets off already sees the hit.
  Successful = true;
  SimpleEnemyProjectileBehavior::SuccessfulHit();
}

void EnemyBellProjectile::StopGrowing() {
  scale_.Stop();
  scale_ = {};
}

void EnemyBellProjectile::Disable() {
  StopGrowing();
  // A waiting bomb has no flight to end, so it skips the base Disable and just switches its object
  // off.
  if (IsWaiting()) {
    hiddenParent_.Reset();
    GetGameObject().SetActive(false);
    return;
  }
  SimpleEnemyProjectileBehavior::Disable();
}

void EnemyBellProjectile::OnDisable() {
  StopGrowing();
  hiddenParent_.Reset();
  // The tween must be stopped by now, or its next step would overwrite the full size.
  GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  SimpleEnemyProjectileBehavior::OnDisable();
}

}  // namespace Brannoch::Enemy
