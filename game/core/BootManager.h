#pragma once
// Starts the platform's monetization layer (consent, then rewarded ads) when
// the first scene starts. On the desktop that layer offers no ads and asks
// for nothing.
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
