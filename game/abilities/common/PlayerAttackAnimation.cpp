/*
 * Triggers attack animations on the hero's animator, at a limited rate. Play and Fire share one
 * next-allowed time, so either holds back the other, and both reach the animator through a cached
 * lookup.
 */
#include "game/abilities/common/PlayerAttackAnimation.h"

#include "engine/time/Time.h"
#include "game/player/PlayerBehavior.h"

namespace Brannoch::Abilities {

Engine::Vec2 PlayerAttackAnimation::FacingOf(Engine::Vec2 direction, Engine::Vec2 lookDirection) {
  // The chosen vector is returned at its own length, not normalised; when both are too short the
  // facing is straight down.
  if (direction.SqrMagnitude() >= SHORT_DIRECTION_SQR) return direction;
  if (lookDirection.SqrMagnitude() >= SHORT_DIRECTION_SQR) return lookDirection;
  return {0.0f, -1.0f};
}

Engine::Animator* PlayerAttackAnimation::FindAnimator() {
  if (Engine::Animator* found = animator_.Get()) return found;
  if (searched_) return nullptr;
  PlayerBehavior* player = PlayerBehavior::Player();
  if (player == nullptr) return nullptr;  // asked again once a hero exists
  // Set before the result is known, so a hero without an animator is searched only once.
  searched_ = true;
  Engine::Animator* found = player->GetGameObject().GetComponentInChildren<Engine::Animator>(true);
  animator_ = found;
  return found;
}

bool PlayerAttackAnimation::Play(Engine::Vec2 direction, bool notifyPlayer, float delay) {
  const double now = Engine::Time::TimeSinceStart();
  if (now < nextTime_) return false;
  Engine::Animator* animator = FindAnimator();
  if (animator == nullptr) return false;
  animator->SetFloat(DIR_X, direction.x);
  animator->SetFloat(DIR_Y, direction.y);
  animator->SetTrigger(ATTACK_TRIGGER);
  if (notifyPlayer) {
    if (PlayerBehavior* player = PlayerBehavior::Player()) player->NotifyAttackAnim();
  }
  // Reached only after a trigger was set, so a failed call costs no wait. Played at 10.0 with
  // delay 0.5, calls are refused until 10.5, which itself passes.
  nextTime_ = now + delay;
  return true;
}

bool PlayerAttackAnimation::Fire(std::string_view trigger, float delay) {
  const double now = Engine::Time::TimeSinceStart();
  if (now < nextTime_) return false;
  Engine::Animator* animator = FindAnimator();
  if (animator == nullptr) return false;
  animator->SetTrigger(trigger);
  nextTime_ = now + delay;
  return true;
}

}  // namespace Brannoch::Abilities
