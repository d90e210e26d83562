/*
 * Plugs meteor spawning into the base class's shared volley: each shot takes a pooled meteor,
 * copies the level's damage and blast radius into it, and launches it at a random point of the
 * view.
 */
#include "game/abilities/projectile/MeteorAbilityBehavior.h"

#include "game/core/CameraManager.h"

namespace Brannoch::Abilities {

Engine::Routine MeteorAbilityBehavior::Attack() {
  return Volley(*this, [this](const MeteorAbilityLevel& level, int32_t) { SpawnMeteor(level); });
}

Engine::Vec2 MeteorAbilityBehavior::ImpactPointFor(Engine::Vec2 hero) {
  Engine::Vec2 point = hero;
  constexpr float MIN_SQR = MIN_DISTANCE_FROM_HERO * MIN_DISTANCE_FROM_HERO;
  // Starting on the hero gives a distance of 0, which forces a first draw; comparing squares (0.5
  // * 0.5 = 0.25) avoids a square root.
  for (int draw = 0; draw < MAX_DRAWS && (point - hero).SqrMagnitude() < MIN_SQR; ++draw) {
    point = CameraManager::GetPointInsideCamera(0.0f);
  }
  return point;
}

MeteorProjectileBehavior* MeteorAbilityBehavior::SpawnMeteor(const MeteorAbilityLevel& level) {
  MeteorProjectileBehavior* meteor = Projectiles().Take();
  if (meteor == nullptr) return nullptr;
  const HeroStats hero = HeroStats::Read();
  meteor->GetGameObject().GetTransform().SetPosition({hero.center.x, hero.center.y, 0.0f});
  meteor->DamageMultiplier = level.Damage();
  meteor->ExplosionRadius = level.ExplosionRadius();
  meteor->Launch(ImpactPointFor(hero.center));
  return meteor;
}

}  // namespace Brannoch::Abilities
