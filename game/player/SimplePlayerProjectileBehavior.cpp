/*
 * Launches, moves and ends a straight flight. Init reads the hero's multipliers once and stores
 * the results in the instance, Update moves by them each frame, and OnTriggerEnter2D spends the
 * pierce count. Time, a final hit and leaving the screen all end in Clear, which deactivates the
 * object. Because the object is reused, Init must set again whatever the last flight changed.
 */
#include "game/player/SimplePlayerProjectileBehavior.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/player/PlayerBehavior.h"
#include "game/services/easing/EasingExtensions.h"

namespace Brannoch {

namespace {
constexpr float RADIANS_TO_DEGREES = 57.29577951308232f;
}

// Without a world or a player the multipliers fall back to 1 and the pierce bonus to 0, so the
// authored values apply unchanged.
void SimplePlayerProjectileBehavior::Init(Engine::Vec2 position, Engine::Vec2 direction) {
  ProjectileBehavior::Init();
  const Engine::World* world = GetWorld();
  const PlayerBehavior* player = world != nullptr ? world->Services().Get<PlayerBehavior>() : nullptr;
  const float sizeMultiplier = player != nullptr ? player->SizeMultiplier() : 1.0f;
  Engine::Transform& transform = GetGameObject().GetTransform();
  transform.SetPosition({position.x, position.y, 0.0f});
  transform.SetLocalScale({sizeMultiplier, sizeMultiplier, sizeMultiplier});
  direction_ = {direction.x, direction.y, 0.0f};

  inheritedVelocity_ = {};
  if (inheritPlayerVelocity && player != nullptr) {
    const Engine::Vec2 movement = player->MovementInput();
    // Input shorter than 0.01 (squared, 1e-4) counts as standing still. Normalizing drops the
    // input's strength: at speed 5 any walk adds 5 x 0.3 = 1.5.
    if (movement.SqrMagnitude() > 1e-4f)
      inheritedVelocity_ = movement.Normalized() * player->Speed() * INHERITED_VELOCITY_SHARE;
  }

  for (const Engine::Ref<Engine::ParticleSystem>& ref : particles) {
    if (Engine::ParticleSystem* particle = ref.Get()) {
      particle->Stop(true);
      particle->Play();
    }
  }
  // A flight along +x gives atan2(-1, 0), a turn of -90 degrees, and one along +y gives 0.
  if (Engine::Transform* part = rotatingPart.Get()) {
    // Up is +y, so the turn is measured from it rather than from +x.
    part->SetRotation(std::atan2(-direction.x, direction.y) * RADIANS_TO_DEGREES);
  }

  speed_ = speed * (player != nullptr ? player->ProjectileSpeedMultiplier() : 1.0f);
  spawnTime_ = Engine::Time::TimeSinceStart();
  // An authored -1 stays negative under a positive multiplier, so it still means no time limit.
  lifeTime_ = lifetime * (player != nullptr ? player->DurationMultiplier() : 1.0f);
  // Cleared after the move above, so no streak is drawn from the place where the last flight
  // ended.
  if (Engine::TrailRenderer* t = trail.Get()) t->Clear();
  remainingPierce_ = basePierce + (player != nullptr ? player->PierceBonus() : 0);
}

void SimplePlayerProjectileBehavior::Update() {
  if (Engine::SpriteRenderer* sprite = spriteRenderer.Get(); sprite != nullptr && !sprite->IsVisible()) {
    Clear();
    return;
  }
  const float dt = Engine::Time::DeltaTime();
  Engine::Transform& transform = GetGameObject().GetTransform();
  const Engine::Vec3 velocity = direction_ * speed_ + Engine::Vec3{inheritedVelocity_.x, inheritedVelocity_.y, 0.0f};
  transform.SetPosition(transform.Position() + velocity * dt);
  // Spawned at 10 s with a life of 2 s, it ends on the first frame past 12 s.
  if (lifeTime_ > 0.0f && Engine::Time::TimeSinceStart() - spawnTime_ > lifeTime_) {
    Clear();
    onFinished.Raise(this);
  }
}

void SimplePlayerProjectileBehavior::ScaleRotatingPart(Engine::Vec3 initialScale, Engine::Vec3 targetScale) {
  Engine::Transform* part = rotatingPart.Get();
  if (part == nullptr) return;
  // The old growth stops first, or it would go on writing over the scale set next.
  scaleCoroutine_.Stop();
  part->SetLocalScale(initialScale);
  scaleCoroutine_ = Easing::EasingExtensions::DoLocalScale(*part, targetScale, ROTATING_PART_SCALE_DURATION);
  scaleCoroutine_.SetEasing(rotatingPartEasing);
}

void SimplePlayerProjectileBehavior::Clear() {
  for (const Engine::Ref<Engine::ParticleSystem>& ref : particles) {
    if (Engine::ParticleSystem* particle = ref.Get()) particle->Stop(true);
  }
  scaleCoroutine_.Stop();
  GetGameObject().SetActive(false);
}

void SimplePlayerProjectileBehavior::OnDisable() {
  scaleCoroutine_.Stop();
}

void SimplePlayerProjectileBehavior::OnTriggerEnter2D(Engine::Collider2D& other) {
  // Contacts collected in the same step can arrive after the flight ended.
  if (!IsActiveAndEnabled()) return;
  if (other.GetGameObject().GetComponentInParent<Enemy::EnemyBehavior>() == nullptr) return;
  // With a pierce of 2 the first two enemies lower it to 0 and the third ends the flight; with
  // selfDestructOnHit off, the flight goes on after that too.
  if (remainingPierce_ > 0) {
    --remainingPierce_;
  } else if (selfDestructOnHit) {
    Clear();
    onFinished.Raise(this);
  }
}

}  // namespace Brannoch
