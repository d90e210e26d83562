/*
 * Finds the hero's animator and feeds it attack directions and triggers, held back by a time gate.
 * FindPlayerAnimator has to run before PlayIfDue can play anything.
 */
#include "game/abilities/weapons/WeaponAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/player/PlayerBehavior.h"

namespace Brannoch::Weapons {

namespace {
const int DIR_X_ID = Engine::Animator::StringToHash(WeaponAnimation::DIR_X);
const int DIR_Y_ID = Engine::Animator::StringToHash(WeaponAnimation::DIR_Y);
const int CAST_ID = Engine::Animator::StringToHash(WeaponAnimation::CAST_TRIGGER);
const int ATTACK_ID = Engine::Animator::StringToHash(WeaponAnimation::ATTACK_TRIGGER);
}  // namespace

int WeaponAnimation::CastTriggerId() {
  return CAST_ID;
}
int WeaponAnimation::AttackTriggerId() {
  return ATTACK_ID;
}

void WeaponAnimation::FindPlayerAnimator() {
  PlayerBehavior* player = PlayerBehavior::Player();
  animator_ = player != nullptr ? player->GetGameObject().GetComponentInChildren<Engine::Animator>() : nullptr;
}

bool WeaponAnimation::PlayIfDue(double now, Engine::Vec2 direction, int trigger, float delay) {
  Engine::Animator* animator = animator_.Get();
  // Without an animator nextTime_ stays put, so an animation that could not play uses up no delay.
  if (animator == nullptr || now < nextTime_) return false;
  animator->SetFloat(DIR_X_ID, direction.x);
  animator->SetFloat(DIR_Y_ID, direction.y);
  animator->SetTrigger(trigger);
  // Counted from the actual play: with a delay of 0.35, playing at 10.0 allows the next at 10.35,
  // and playing that one at 10.4 moves the limit to 10.75.
  nextTime_ = now + static_cast<double>(delay);
  return true;
}

}  // namespace Brannoch::Weapons
