/*
 * Turns an animation event into the crab's hit effect and sound. Awake registers a callback with
 * the Animator on the same object, the callback asks the crab's state before it acts, and
 * OnDestroy takes the callback back out.
 */
#include "game/bosses/crab/CrabEventsHandler.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringHash.h"
#include "game/bosses/crab/CrabBehavior.h"
#include "game/core/GameController.h"
#include "game/services/audio/IAudioManager.h"

namespace Brannoch::Enemy {

namespace {
constexpr int32_t CLAW_HIT_SOUND = Engine::StringHash("Crab Claw Hit");
}  // namespace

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
  // The flag is read at the moment of the event, so a strike played outside the attack stays
  // silent and shows nothing.
  if (owner == nullptr || !owner->IsAlive() || owner->IsDying() || !owner->IsHittingClaw) return;
  if (Engine::ParticleSystem* effect = owner->hitParticle.Get()) effect->Play();
  if (Audio::IAudioManager* audio = GameController::AudioManager()) audio->PlaySound(CLAW_HIT_SOUND, 1.0f, 1.0f);
}

}  // namespace Brannoch::Enemy
