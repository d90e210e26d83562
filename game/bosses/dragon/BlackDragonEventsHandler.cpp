/*
 * Binds four named animator operations to calls on the dragon, so that clip events steer the
 * boss's breath and lava. Awake settles the dragon reference and then registers; OnDestroy takes
 * the registrations back under the same owner, this component. Each forwarder resolves the
 * reference when its event fires, so an event without a dragon does nothing.
 */
#include "game/bosses/dragon/BlackDragonEventsHandler.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/bosses/dragon/BlackDragonBehavior.h"

namespace Brannoch::Enemy {

void BlackDragonEventsHandler::Fields(Engine::FieldVisitor& v) {
  v("dragon", dragon);
}

void BlackDragonEventsHandler::Awake() {
  // An authored reference wins; the search through the parents only replaces one that is not
  // valid.
  if (!dragon.IsValid()) dragon = GetGameObject().GetComponentInParent<BlackDragonBehavior>();
  Engine::Animator* animator = GetGameObject().GetComponent<Engine::Animator>();
  if (animator == nullptr) return;
  animator->RegisterOperation("FireBreathStart", this, [this] { FireBreathStart(); });
  animator->RegisterOperation("FireBreathEnd", this, [this] { FireBreathEnd(); });
  animator->RegisterOperation("BurningGroundStart", this, [this] { BurningGroundStart(); });
  animator->RegisterOperation("BurningGroundEnd", this, [this] { BurningGroundEnd(); });
}

void BlackDragonEventsHandler::OnDestroy() {
  if (Engine::Animator* animator = GetGameObject().GetComponent<Engine::Animator>()) {
    // The registered lambdas capture this, so they must not stay behind in the animator.
    animator->UnregisterOperations(this);
  }
}

void BlackDragonEventsHandler::FireBreathStart() {
  if (BlackDragonBehavior* d = dragon.Get()) d->OnFireBreathAnimStart();
}

void BlackDragonEventsHandler::FireBreathEnd() {
  if (BlackDragonBehavior* d = dragon.Get()) d->OnFireBreathAnimEnd();
}

void BlackDragonEventsHandler::BurningGroundStart() {
  if (BlackDragonBehavior* d = dragon.Get()) d->OnBurningGroundStart();
}

void BlackDragonEventsHandler::BurningGroundEnd() {
  if (BlackDragonBehavior* d = dragon.Get()) d->OnBurningGroundEnd();
}

}  // namespace Brannoch::Enemy
