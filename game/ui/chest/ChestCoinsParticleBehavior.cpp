/*
 * Switches the coin effect's object on and passes start and stop to its particle system; an unset
 * particle reference makes those calls do nothing.
 */
#include "game/ui/chest/ChestCoinsParticleBehavior.h"

#include "engine/core/GameObject.h"

namespace Brannoch::UI {

void ChestCoinsParticleBehavior::Show() {
  GetGameObject().SetActive(true);
  if (Engine::UI::UIParticleSystem* p = particle.Get()) p->Stop(true);
}

void ChestCoinsParticleBehavior::Play() {
  GetGameObject().SetActive(true);
  if (Engine::UI::UIParticleSystem* p = particle.Get()) p->Play();
}

void ChestCoinsParticleBehavior::Stop() {
  if (Engine::UI::UIParticleSystem* p = particle.Get()) p->Stop(false);
}

bool ChestCoinsParticleBehavior::IsPlaying() const {
  const Engine::UI::UIParticleSystem* p = particle.Get();
  // An unset effect counts as not playing.
  return p != nullptr && p->IsPlaying();
}

}  // namespace Brannoch::UI
