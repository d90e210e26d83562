/*
 * Passes the animator's wave event on to the mask: Awake registers the operation on the animator
 * of the same object, and WaveAttack forwards it while the linked mask still exists.
 */
#include "game/bosses/mask/EnemyMaskEventsHandler.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/bosses/mask/EnemyMaskBehavior.h"

namespace Brannoch::Enemy {

void EnemyMaskEventsHandler::Fields(Engine::FieldVisitor& v) {
  v("mask", mask);
}

void EnemyMaskEventsHandler::Awake() {
  Engine::Animator* animator = GetGameObject().GetComponent<Engine::Animator>();
  if (animator == nullptr) return;
  animator->RegisterOperation(std::string(WAVE_ATTACK), this, [this] { WaveAttack(); });
  registeredOn_ = animator;
}

void EnemyMaskEventsHandler::OnDestroy() {
  // The stored pointer is only compared until it matches the object's current animator, because
  // that animator may be gone first.
  if (registeredOn_ != nullptr && GetGameObject().GetComponent<Engine::Animator>() == registeredOn_) {
    registeredOn_->UnregisterOperations(this);
  }
  registeredOn_ = nullptr;
}

void EnemyMaskEventsHandler::WaveAttack() {
  if (EnemyMaskBehavior* owner = mask.Get()) owner->WaveAttack();
}

}  // namespace Brannoch::Enemy
