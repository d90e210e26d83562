#pragma once
// The ground hand: it rises out of the ground beside the hero, glides through
// where the hero stood to the far side and sinks again. The mask throws them
// in threes and the goblin warlord's axes fly the same way. Its rise and sink
// are animations whose events (HandEventsHandler) start the glide and put it
// away; the glide is an eased move on game time.
//
// Pooled: a hand lives many uses, and nothing of one use may reach the next.
// Put away by anyone (its owner's death, a destroyed pool) it stops its glide
// at once, so a late glide never moves or hides the hand in its next use.
#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"
#include "game/enemies/SimpleEnemyProjectileBehavior.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/easing/IEasingCoroutine.h"

namespace Brannoch::Enemy {

class EnemyMaskHandBehavior : public SimpleEnemyProjectileBehavior {
  ENGINE_COMPONENT(EnemyMaskHandBehavior)

 public:
  static constexpr const char* APPEAR_STATE = "Appear";

  // Authored.
  Engine::Ref<Engine::Animator> animator;
  float telegraphWidth = 0.8f;  // world units of the lane it marks for the glide

  // This use's.
  bool IsHiding = false;
  bool IsAppearing = false;
  Engine::Vec3 Destination{};
  float Duration = 0.0f;  // seconds of the glide

  void Fields(Engine::FieldVisitor& v) override;
  void OnDisable() override;

  // The plain shot's start, which the glide's start below builds on.
  using SimpleEnemyProjectileBehavior::Init;
  // Starts a use from where it stands: rises, then glides to `destination`
  // at `speed` world units a second. A speed of 0 or less glides at once.
  void Init(Engine::Vec3 destination, float speed);
  // The rise ended: the glide begins (once a use).
  void OnAppeared();
  // Starts the sink.
  void Hide();
  // The sink ended: back to the pool.
  void OnHidden();

  bool IsGliding() const { return glide_.IsActive(); }

 private:
  void ForgetUse();
  void MarkLane() const;

  Easing::IEasingCoroutine glide_;
};

}  // namespace Brannoch::Enemy
