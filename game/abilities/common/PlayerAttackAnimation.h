#pragma once
// Turns the hero towards an ability's attack: the character's animator gets
// the direction ("AttackDirX", "AttackDirY") and the trigger, at most once
// per `delay` of game time. The animator is looked up once, on the hero's
// character, when the ability first asks; a hero without one plays nothing.
// Other triggers (the block of an aura) go through Fire.
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace Brannoch::Abilities {

class PlayerAttackAnimation {
 public:
  static constexpr std::string_view DIR_X = "AttackDirX";
  static constexpr std::string_view DIR_Y = "AttackDirY";
  static constexpr std::string_view ATTACK_TRIGGER = "DoAttack";
  static constexpr float DEFAULT_DELAY = 0.35f;         // game seconds between two attack animations
  static constexpr float SHORT_DIRECTION_SQR = 0.001f;  // a direction this short is no direction

  // The direction an attack faces: `direction`, else the hero's look, else straight down.
  static Engine::Vec2 FacingOf(Engine::Vec2 direction, Engine::Vec2 lookDirection);

  // Plays the attack towards `direction` unless one played less than the delay ago;
  // `notifyPlayer` also holds back the hero's walk animation. True when it played.
  bool Play(Engine::Vec2 direction, bool notifyPlayer, float delay = DEFAULT_DELAY);
  // Fires `trigger` alone (an aura's block), with the same spacing. True when it played.
  bool Fire(std::string_view trigger, float delay);

 private:
  Engine::Animator* FindAnimator();

  Engine::Ref<Engine::Animator> animator_;
  bool searched_ = false;
  double nextTime_ = -1.0e9;
};

}  // namespace Brannoch::Abilities
