/*
 * Ties two named animation events to the referenced hand, which does the real work. Awake
 * registers both under this as owner, and OnDestroy removes them by the same owner.
 */
#include "game/bosses/mask/HandEventsHandler.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/bosses/mask/EnemyMaskHandBehavior.h"

namespace Brannoch::Enemy {

void HandEventsHandler::Fields(Engine::FieldVisitor& v) {
  v("hand", hand);
}

void HandEventsHandler::Awake() {
  Engine::Animator* animator = GetGameObject().GetComponent<Engine::Animator>();
  if (animator == nullptr) return;
  animator->RegisterOperation(std::string(HAND_APPEARED), this, [this] { HandAppeared(); });
  animator->RegisterOperation(std::string(HAND_HIDDEN), this, [this] { HandHidden(); });
  registeredOn_ = animator;
}

void HandEventsHandler::OnDestroy() {
  // The animator may be gone first when the whole hand is destroyed at once.
  if (registeredOn_ != nullptr && GetGameObject().GetComponent<Engine::Animator>() == registeredOn_) {
    // Reached only when the lookup still finds the same animator, so a stale pointer is compared
    // but not called. The callbacks capture this and must not outlive it.
    registeredOn_->UnregisterOperations(this);
  }
  registeredOn_ = nullptr;
}

void HandEventsHandler::HandAppeared() {
  // An empty reference drops the event.
  if (EnemyMaskHandBehavior* owner = hand.Get()) owner->OnAppeared();
}

void HandEventsHandler::HandHidden() {
  if (EnemyMaskHandBehavior* owner = hand.Get()) owner->OnHidden();
}

}  // namespace Brannoch::Enemy
