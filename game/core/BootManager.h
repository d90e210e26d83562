#pragma once
// Starts the platform's monetization layer (consent, then rewarded ads) when
// the first scene starts. This build ships without one, so it says so once
// and the game runs with ads and consent off.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace Brannoch {

class BootManager final : public Engine::Behaviour {
  ENGINE_COMPONENT(BootManager)

 public:
  void Fields(Engine::FieldVisitor&) override {}
  void Start() override;
};

}  // namespace Brannoch
