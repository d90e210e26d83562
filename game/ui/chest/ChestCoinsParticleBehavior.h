#pragma once
// The coins that pour out of an open chest while its gold counts up: a UI
// particle effect on real time, so it plays while the game stands still.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/UIParticleSystem.h"

namespace Brannoch::UI {

class ChestCoinsParticleBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(ChestCoinsParticleBehavior)

 public:
  Engine::Ref<Engine::UI::UIParticleSystem> particle;

  void Fields(Engine::FieldVisitor& v) override { v("particle", particle); }

  // Shows the effect, not yet pouring.
  void Show();
  void Play();
  // Stops pouring; the coins in the air fall on.
  void Stop();
  bool IsPlaying() const;
};

}  // namespace Brannoch::UI
