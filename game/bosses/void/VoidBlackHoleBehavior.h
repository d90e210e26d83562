#pragma once
// One of the void's black holes: a patch of the arena, as big as its sprite,
// that hurts the hero standing in it once a second (the first a second after
// stepping in), and that on the void's word charges and, a moment later,
// spits a ring of ten shots. Hiding (its closing animation) ends the hurting
// and any ring still to come; its "Hidden" event puts it away. Clear puts
// its shots in flight away too: the void's death leaves nothing that hurts.
#include <cstddef>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/EnemyShotsInFlight.h"
#include "game/enemies/SimpleEnemyProjectileBehavior.h"
#include "game/services/pool/Pool.h"

namespace Brannoch::Enemy {

class VoidBlackHoleBehavior : public Engine::Behaviour {
  ENGINE_COMPONENT(VoidBlackHoleBehavior)

 public:
  using ProjectilePool = Pool::Pool<SimpleEnemyProjectileBehavior>;

  static constexpr double HURT_INTERVAL = 1.0;  // game seconds in the hole per hit
  static constexpr double VOLLEY_DELAY = 0.6;   // game seconds from the charge to its ring
  static constexpr int VOLLEY_SIZE = 10;
  static constexpr float VOLLEY_STEP_DEGREES = 36.0f;
  // A closing animation that never sends "Hidden" still ends this long after Hide.
  static constexpr double HIDDEN_AT_THE_LATEST = 1.5;
  static constexpr const char* HIDE_TRIGGER = "Hide";
  static constexpr const char* HIDDEN_EVENT = "Hidden";

  // Authored.
  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<Engine::SpriteRenderer> spriteRenderer;  // its box is the hole
  Engine::Ref<Engine::ParticleSystem> chargeParticle;
  float projectileDamage = 10.0f;  // before the stage's enemy damage

  // What a hero in it takes each second (the void sets it).
  float Damage = 0.0f;

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Hide();
  void OnHidden();
  // Sparkles now and fires the ring from `pool` VOLLEY_DELAY later (unless
  // hidden or cleared meanwhile). The pool must outlive the hole's use of
  // it: its owner clears the hole before letting it go.
  void Charge(ProjectilePool& pool);
  bool Intersects(const VoidBlackHoleBehavior& other) const;
  bool Contains(Engine::Vec2 point) const;
  // Puts its shots in flight away and the hole with them.
  void Clear();

  bool IsHiding() const { return isHiding_; }
  bool IsHeroInside() const { return heroInside_; }
  size_t PendingVolleys() const { return volleys_.size(); }
  size_t ShotsInFlight() const { return shots_.Count(); }
  Engine::Rect Box() const;

 private:
  void Fire();
  void StopHurting();
  void Reset();

  bool isHiding_ = false;
  double hidingSince_ = 0.0;
  bool heroInside_ = false;
  double nextHurtAt_ = 0.0;
  std::vector<double> volleys_;  // game times the charged rings leave
  ProjectilePool* volleyPool_ = nullptr;
  EnemyShotsInFlight shots_;
};

}  // namespace Brannoch::Enemy
