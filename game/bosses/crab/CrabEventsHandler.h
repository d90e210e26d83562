#pragma once
// On the crab's animated body: its claw-strike clip calls "ClawHit" when the
// claw meets the ground, and the hit effect plays then, but only while the
// crab is growing spikes (the same clip may play for show at other times).
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace Brannoch::Enemy {

class CrabBehavior;

class CrabEventsHandler : public Engine::Behaviour {
  ENGINE_COMPONENT(CrabEventsHandler)

 public:
  Engine::Ref<CrabBehavior> crab;

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  void ClawHit();
};

}  // namespace Brannoch::Enemy
