/*
 * Flies a fired orb in a straight line and switches its object off at the first living enemy or
 * when its time is up. Orbit and Fire each set one flag and clear the other, while Stop clears
 * both. An orbiting orb ignores Update and contacts here, leaving its placement to the ring's
 * owner.
 */
#include "game/abilities/orbit/ArcaneOrbProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyBehavior.h"

namespace Brannoch::Abilities {

void ArcaneOrbProjectile::Orbit() {
  orbiting_ = true;
  fired_ = false;
  lifeTimer_ = 0.0f;
}

void ArcaneOrbProjectile::Fire(Engine::Vec2 direction, float speed) {
  direction_ = direction;
  speed_ = speed;
  fired_ = true;
  orbiting_ = false;
  lifeTimer_ = 0.0f;
}

void ArcaneOrbProjectile::Update() {
  if (!fired_) return;
  const float dt = Engine::Time::DeltaTime();
  Engine::Transform& transform = GetGameObject().GetTransform();
  transform.SetPosition(transform.Position() + Engine::Vec3{direction_.x, direction_.y, 0.0f} * (speed_ * dt));
  lifeTimer_ += dt;
  if (lifeTimer_ >= FLIGHT_TIME) Stop();
}

void ArcaneOrbProjectile::OnTriggerEnter2D(Engine::Collider2D& other) {
  // Stop clears the fired flag, so a second contact in the same physics step is ignored.
  if (!fired_ || !IsActiveAndEnabled()) return;
  const Enemy::EnemyBehavior* enemy = other.GetGameObject().GetComponentInParent<Enemy::EnemyBehavior>();
  if (enemy == nullptr || !enemy->IsAlive()) return;
  Stop();
}

void ArcaneOrbProjectile::Stop() {
  fired_ = false;
  orbiting_ = false;
  GetGameObject().SetActive(false);
}

}  // namespace Brannoch::Abilities
