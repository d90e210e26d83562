/*
 * Throws a pooled dagger by physics and ends it by a timer. Launch clears what the last throw left
 * behind, turns the blade, applies one impulse and starts the lifetime timer, whose end calls
 * Stop.
 */
#include "game/abilities/projectile/FlyingDaggerProjectileBehavior.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/abilities/common/AbilitySounds.h"
#include "game/abilities/common/HeroStats.h"
#include "game/services/easing/EasingManager.h"

namespace Brannoch::Abilities {

namespace {
constexpr int32_t LAUNCH_SOUND = Engine::StringHash("Flying Dagger Launch");
}

void FlyingDaggerProjectileBehavior::Fields(Engine::FieldVisitor& v) {
  ProjectileBehavior::Fields(v);
  v("body", body);
  v("visuals", visuals);
}

void FlyingDaggerProjectileBehavior::Launch(Engine::Vec2 impulse) {
  lifetime_.Stop();
  Init();
  KickBack = true;
  SourceAbility = AbilityType::FlyingDagger;
  const float scale = Size * HeroStats::Read().sizeMultiplier;
  Engine::Transform& transform = GetGameObject().GetTransform();
  transform.SetLocalScale({scale, scale, scale});
  // The root stays unturned and only the visuals rotate, so the blade's local angle is measured
  // from an upright parent.
  transform.SetRotation(0.0f);
  if (Engine::Transform* blade = visuals.Get(); blade != nullptr && impulse.SqrMagnitude() > 0.0f) {
    blade->SetLocalRotation(std::atan2(-impulse.x, impulse.y) * RADIANS_TO_DEGREES);
  }
  if (Engine::Rigidbody2D* rb = body.Get()) {
    // A reused body may still carry its last motion, which would add to the new impulse.
    rb->velocity = {};
    rb->angularVelocity = 0.0f;
    rb->AddForce(impulse, Engine::ForceMode2D::Impulse);
  }
  // The lifetime is used as given; no hero multiplier lengthens it.
  lifetime_ = Easing::EasingManager::DoAfter(*this, ProjectileLifetime, [this] { Stop(); });
  PlayAbilitySound(LAUNCH_SOUND);
}

void FlyingDaggerProjectileBehavior::Stop() {
  lifetime_.Stop();
  GetGameObject().SetActive(false);
}

void FlyingDaggerProjectileBehavior::OnDisable() {
  lifetime_.Stop();
}

}  // namespace Brannoch::Abilities
