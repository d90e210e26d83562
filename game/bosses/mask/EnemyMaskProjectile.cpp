/*
 * Turns an enemy shot's art to its flight and runs its particles. Init lets the base class start
 * the shot, then rotates both sprites and restarts both particle lists; OnDisable stops their
 * emission. Empty references are skipped, so a shot may lack some of its looks.
 */
#include "game/bosses/mask/EnemyMaskProjectile.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Brannoch {

namespace {

constexpr float RADIANS_TO_DEGREES = 57.2957795f;

void Restart(const std::vector<Engine::Ref<Engine::ParticleSystem>>& particles) {
  for (const Engine::Ref<Engine::ParticleSystem>& ref : particles) {
    if (Engine::ParticleSystem* particle = ref.Get()) {
      // Stopped with true first, so a reused shot does not carry particles over from its last
      // flight.
      particle->Stop(true);
      particle->Play();
    }
  }
}

void StopEmitting(const std::vector<Engine::Ref<Engine::ParticleSystem>>& particles) {
  for (const Engine::Ref<Engine::ParticleSystem>& ref : particles) {
    if (Engine::ParticleSystem* particle = ref.Get()) particle->Stop(false);
  }
}

}  // namespace

void EnemyMaskProjectile::Fields(Engine::FieldVisitor& v) {
  SimpleEnemyProjectileBehavior::Fields(v);
  v("visuals", visuals);
  v("shadow", shadow);
  v("spawnParticles", spawnParticles);
  v("trailParticles", trailParticles);
}

float EnemyMaskProjectile::FacingDegrees(Engine::Vec2 direction) {
  if (direction.SqrMagnitude() < 1e-10f) return 0.0f;
  // Flight to the left, (-1, 0), gives 180 - 180 = 0, no turn. Flight upward, (0, 1), gives 90 -
  // 180 = -90.
  return std::atan2(direction.y, direction.x) * RADIANS_TO_DEGREES - 180.0f;
}

void EnemyMaskProjectile::Init(Engine::Vec2 position, Engine::Vec2 direction) {
  SimpleEnemyProjectileBehavior::Init(position, direction);
  const float degrees = FacingDegrees(direction);
  if (Engine::SpriteRenderer* art = visuals.Get()) art->GetTransform().SetRotation(degrees);
  if (Engine::SpriteRenderer* art = shadow.Get()) art->GetTransform().SetRotation(degrees);
  Restart(spawnParticles);
  Restart(trailParticles);
}

void EnemyMaskProjectile::OnDisable() {
  SimpleEnemyProjectileBehavior::OnDisable();
  StopEmitting(spawnParticles);
  StopEmitting(trailParticles);
}

}  // namespace Brannoch
