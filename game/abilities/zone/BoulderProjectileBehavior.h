#pragma once
// The companion of the rolling stone and the mace ball: it roams by the
// hero and rams enemies. It hurts by contact (a camera-space projectile, so
// the enemy's contact handler deals the damage and the push) but it does
// not fly straight or bounce off the view: each frame it picks its way.
//
// With no enemy within `detectEnemyRange` of the hero it closes in to
// `followDistance` and then circles the hero counter-clockwise. Otherwise it
// heads for the living enemy nearest to itself among those in range,
// choosing again at most every `retargetDelay` once its target is dead or
// out of range, and plays its attack when it comes within `attackRange`,
// at most every `attackCooldown`. An enemy touching it plays the attack too.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "game/abilities/common/HeroStats.h"
#include "game/abilities/projectile/CameraSpaceProjectile.h"
#include "game/enemies/EnemyBehavior.h"

namespace Brannoch::Abilities {

class BoulderProjectileBehavior final : public CameraSpaceProjectile {
  ENGINE_COMPONENT(BoulderProjectileBehavior)

 public:
  static constexpr float SQRT_HALF = 0.707106769f;
  static constexpr float HEAD_ON_DISTANCE = 0.01f;  // closer than this to its target it keeps its heading
  static constexpr float CIRCLE_DISTANCE = 0.1f;    // closer than this to the hero it keeps its heading
  static constexpr size_t SCRATCH_RESERVE = 64;

  BoulderProjectileBehavior() { inRange_.reserve(SCRATCH_RESERVE); }

  // ---- authored ----
  Engine::Ref<Engine::Transform> boulderTransform;  // the drawn body, kept unrotated
  Engine::Ref<Engine::Animator> wolfAnimator;       // may be absent
  std::string moveXParam = "MoveX";
  std::string moveYParam = "MoveY";
  std::string attackTrigger = "Attack";
  bool kickBack = true;
  float followDistance = 1.5f;
  float detectEnemyRange = 4.0f;
  float attackRange = 1.0f;
  float attackCooldown = 0.4f;  // game seconds
  float animatorDamp = 0.1f;    // game seconds
  float retargetDelay = 0.25f;  // game seconds

  // ---- set by the ability ----
  float Size = 1.0f;
  float AngularSpeed = 0.0f;  // the level's turn is not used: the companion steers itself

  void Fields(Engine::FieldVisitor& v) override;
  void Update() override;
  void OnTriggerEnter2D(Engine::Collider2D& other) override;
  Engine::Rect GetBounds() const override;

  // One frame of its roaming with the hero as `hero` says.
  void Step(float dt, const HeroStats& hero);
  // Starts at `position` heading up-right, with no target and no timers.
  void Place(Engine::Vec2 position);
  // The attack: the direction given to the animator at once, and its trigger.
  void PlayAttack();

  Enemy::EnemyBehavior* CurrentTarget() const { return currentTarget_.Get(); }
  int AttacksPlayed() const { return attacksPlayed_; }
  Engine::Vec2 Position2D() const;

 private:
  bool NeedsTarget(Engine::Vec2 heroCenter) const;
  void ChooseTarget(Engine::Vec2 heroCenter);
  void Animate(float dt);

  Engine::Ref<Enemy::EnemyBehavior> currentTarget_;
  float attackTimer_ = 0.0f;
  float retargetTimer_ = 0.0f;
  int attacksPlayed_ = 0;
  std::vector<Engine::Ref<Enemy::EnemyBehavior>> inRange_;
};

}  // namespace Brannoch::Abilities
