/*
 * Passes the animator's "Shoot" event on to the wasp. Awake registers the callback with this
 * component as its owner, and OnDestroy removes it by that owner, because the callback holds a
 * bare `this` that must not outlive the component.
 */
#include "game/bosses/wasp/QueenWaspEventsHandler.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/bosses/wasp/QueenWaspBehavior.h"

namespace Brannoch::Enemy {

void QueenWaspEventsHandler::Fields(Engine::FieldVisitor& v) {
  v("queenWasp", queenWasp);
}

void QueenWaspEventsHandler::Awake() {
  if (auto* animator = GetComponent<Engine::Animator>())
    animator->RegisterOperation("Shoot", this, [this] { Shoot(); });
}

void QueenWaspEventsHandler::OnDestroy() {
  if (auto* animator = GetComponent<Engine::Animator>()) animator->UnregisterOperations(this);
}

void QueenWaspEventsHandler::Shoot() {
  // The wasp ignores it once she is dead.
  if (QueenWaspBehavior* wasp = queenWasp.Get()) wasp->Shoot();
}

}  // namespace Brannoch::Enemy
