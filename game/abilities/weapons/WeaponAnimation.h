#pragma once
// The hero's attack animation as weapons drive it: the attack direction in
// two floats and a trigger, at most once per delay of game time so a fast
// weapon does not restart the animation every shot. The animator is the one
// on the hero's character visual; a hero without one simply attacks without
// animation.
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace Brannoch::Weapons {

class WeaponAnimation {
 public:
  static constexpr std::string_view DIR_X = "AttackDirX";
  static constexpr std::string_view DIR_Y = "AttackDirY";
  static constexpr std::string_view CAST_TRIGGER = "DoCast";
  static constexpr std::string_view ATTACK_TRIGGER = "DoAttack";

  // Looks the animator up on the current player's character, once per call.
  void FindPlayerAnimator();
  bool HasAnimator() const { return animator_.IsValid(); }
  // The first animation after a (re)start may play at once.
  void Reset() { nextTime_ = -1.0e300; }

  // Sets the direction and fires `trigger` when `now` has reached the next
  // allowed time, which then moves to now + `delay`. True when it played.
  bool PlayIfDue(double now, Engine::Vec2 direction, int trigger, float delay);

  static int CastTriggerId();
  static int AttackTriggerId();

 private:
  Engine::Ref<Engine::Animator> animator_;
  double nextTime_ = -1.0e300;
};

}  // namespace Brannoch::Weapons
