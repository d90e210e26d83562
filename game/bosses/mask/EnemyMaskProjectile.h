#pragma once
// An enemy shot with looks: its art (drawn pointing left) turns to its
// flight, and its spawn burst and trail start afresh with every shot. The
// mask's ring is made of these; so are other bosses' decorated shots.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/SimpleEnemyProjectileBehavior.h"

namespace Brannoch {

class EnemyMaskProjectile : public Enemy::SimpleEnemyProjectileBehavior {
  ENGINE_COMPONENT(EnemyMaskProjectile)

 public:
  // Authored.
  Engine::Ref<Engine::SpriteRenderer> visuals;
  Engine::Ref<Engine::SpriteRenderer> shadow;
  std::vector<Engine::Ref<Engine::ParticleSystem>> spawnParticles;
  std::vector<Engine::Ref<Engine::ParticleSystem>> trailParticles;

  void Fields(Engine::FieldVisitor& v) override;
  void Init(Engine::Vec2 position, Engine::Vec2 direction) override;
  // Its particles stop emitting; what they emitted fades out by itself.
  void OnDisable() override;

  // Degrees to turn left-pointing art so that it points along `direction`.
  static float FacingDegrees(Engine::Vec2 direction);
};

}  // namespace Brannoch
