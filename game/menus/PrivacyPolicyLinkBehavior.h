#pragma once
// A button that opens the privacy policy; hidden where the platform has none.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace Brannoch::UI {

class PrivacyPolicyLinkBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(PrivacyPolicyLinkBehavior)

 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::EventHandle clickHandle_;
};

}  // namespace Brannoch::UI
