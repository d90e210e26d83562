#pragma once
// A boss that fights harder once it is badly hurt: below a share of its hit
// points it walks faster and its cooldowns shorten for the rest of its life.
// Authored as one object on the template ("secondPhase"); a share of 0 (the
// default) keeps it in its first phase. The animator's bool "SecondPhase",
// when it has one, shows the change.
#include "engine/core/Fields.h"

namespace Engine {
class Animator;
}

namespace Brannoch::Enemy {

struct SecondPhase {
  float belowHealth = 0.0f;  // share of its max HP; 0: never
  float speedMultiplier = 1.0f;
  float cooldownMultiplier = 1.0f;  // below 1: it acts more often

  void Fields(Engine::FieldVisitor& v) {
    v("belowHealth", belowHealth);
    v("speedMultiplier", speedMultiplier);
    v("cooldownMultiplier", cooldownMultiplier);
  }
  // A share outside [0, 1] or a multiplier that is not above 0 is refused.
  void Check(Engine::ReadContext& ctx);

  bool Reached(float hp, float maxHP) const { return belowHealth > 0.0f && maxHP > 0.0f && hp <= belowHealth * maxHP; }
};

// One boss's progress through its phases: Play starts a life in the first.
class PhaseTracker {
 public:
  void Reset(Engine::Animator* animator);
  // True once, on the step the boss falls below the share.
  bool Enters(const SecondPhase& phase, float hp, float maxHP, Engine::Animator* animator);
  bool InSecondPhase() const { return inSecond_; }
  // A cooldown as it is in the current phase.
  float Cooldown(const SecondPhase& phase, float seconds) const {
    return inSecond_ ? seconds * phase.cooldownMultiplier : seconds;
  }

 private:
  bool inSecond_ = false;
};

}  // namespace Brannoch::Enemy
