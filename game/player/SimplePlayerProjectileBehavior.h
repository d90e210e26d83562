#pragma once
// A player projectile that flies straight: launched from a pool with a
// position and direction, scaled by the hero's size multiplier, sped by the
// projectile-speed multiplier, living for its lifetime x the duration
// multiplier (or until it leaves the screen), passing through
// basePierce + the hero's pierce bonus enemies before a hit ends it.
// It ends by deactivating itself, which returns it to its pool.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/player/ProjectileBehavior.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/easing/EasingType.h"
#include "game/services/easing/IEasingCoroutine.h"

namespace Brannoch {

class SimplePlayerProjectileBehavior : public ProjectileBehavior {
  ENGINE_COMPONENT(SimplePlayerProjectileBehavior)

 public:
  static constexpr float INHERITED_VELOCITY_SHARE = 0.3f;       // of the hero's speed
  static constexpr float ROTATING_PART_SCALE_DURATION = 0.25f;  // seconds

  float speed = 1.0f;                                  // world units per second, before the multiplier
  Engine::Ref<Engine::SpriteRenderer> spriteRenderer;  // optional: off screen ends the flight
  Engine::Ref<Engine::TrailRenderer> trail;            // optional: cleared at launch
  float lifetime = -1.0f;                              // seconds before the multiplier; <= 0: until off screen
  Engine::Ref<Engine::Transform> rotatingPart;         // optional: its up axis faces the flight
  bool selfDestructOnHit = true;                       // ends on a hit when no pierce is left
  std::vector<Engine::Ref<Engine::ParticleSystem>> particles;
  int basePierce = 0;                                                  // enemies passed through before a hit ends it
  bool inheritPlayerVelocity = false;                                  // part of the hero's walk adds to the flight
  Easing::EasingType rotatingPartEasing = Easing::EasingType::Linear;  // of ScaleRotatingPart's growth

  void Fields(Engine::FieldVisitor& v) override {
    ProjectileBehavior::Fields(v);
    v("speed", speed);
    v("spriteRenderer", spriteRenderer);
    v("trail", trail);
    v("lifetime", lifetime);
    v("rotatingPart", rotatingPart);
    v("selfDestructOnHit", selfDestructOnHit);
    v("particles", particles);
    v("basePierce", basePierce);
    v("inheritPlayerVelocity", inheritPlayerVelocity);
    v("rotatingPartEasing", rotatingPartEasing);
  }

  using ProjectileBehavior::Init;
  virtual void Init(Engine::Vec2 position, Engine::Vec2 direction);
  void Update() override;
  virtual void ScaleRotatingPart(Engine::Vec3 initialScale, Engine::Vec3 targetScale);
  // Ends the flight without news: particles stopped, back to the pool.
  virtual void Clear();
  void OnTriggerEnter2D(Engine::Collider2D& other) override;
  // However it goes back to its pool (Clear, the pool, its owner), a pending
  // growth must not run on into its next flight.
  void OnDisable() override;

  // After Init: an ability whose level fixes the flight's lifetime itself
  // (game seconds; <= 0: until off screen), not stretched by the duration multiplier.
  void OverrideLifeTime(float seconds) { lifeTime_ = seconds; }

  Engine::Vec3 Direction() const { return direction_; }
  float Speed() const { return speed_; }
  float LifeTime() const { return lifeTime_; }
  int RemainingPierce() const { return remainingPierce_; }
  Engine::Vec2 InheritedVelocity() const { return inheritedVelocity_; }

  // Raised when the flight ends by time or by a hit (not when it leaves the screen).
  Engine::Event<SimplePlayerProjectileBehavior*> onFinished;

 protected:
  Engine::Vec3 direction_{};
  float speed_ = 0.0f;
  float lifeTime_ = 0.0f;
  int remainingPierce_ = 0;
  Engine::Vec2 inheritedVelocity_{};
  double spawnTime_ = 0.0;
  Easing::IEasingCoroutine scaleCoroutine_;
};

}  // namespace Brannoch
