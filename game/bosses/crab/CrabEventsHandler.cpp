#include "game/bosses/crab/CrabEventsHandler.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/bosses/crab/CrabBehavior.h"

namespace Brannoch::Enemy {

void CrabEventsHandler::Fields(Engine::FieldVisitor& v) {
  v("crab", crab);
}

void CrabEventsHandler::Awake() {
  if (auto* animator = GetComponent<Engine::Animator>())
    animator->RegisterOperation("ClawHit", this, [this] { ClawHit(); });
}

void CrabEventsHandler::OnDestroy() {
  if (auto* animator = GetComponent<Engine::Animator>()) animator->UnregisterOperations(this);
}

void CrabEventsHandler::ClawHit() {
  CrabBehavior* owner = crab.Get();
  if (owner == nullptr || !owner->IsAlive() || owner->IsDying() || !owner->IsHittingClaw) return;
  if (Engine::ParticleSystem* effect = owner->hitParticle.Get()) effect->Play();
}

}  // namespace Brannoch::Enemy
