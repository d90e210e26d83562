#pragma once
// Asks the player's consent before the ad service starts, through the
// platform's consent service: update the consent information, load the
// form when one is available, show it only when consent is required. Every
// path ends in the completion step exactly once, errors included (they are
// logged), so the game goes on to its ads, or without them.
//
// One per process: it survives scene changes, a later one removes itself.
// Without a consent service (the desktop) nothing is asked.
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/scene/CurrentService.h"

class IConsentForm;
class IConsentService;

class ConsentManager final : public Engine::Behaviour {
  ENGINE_COMPONENT(ConsentManager)

 public:
  // The current world's surviving manager, or null.
  static constexpr Engine::CurrentService<ConsentManager> Instance{};

  void Fields(Engine::FieldVisitor&) override {}
  void Awake() override;
  void OnDestroy() override;

  void RequestConsent(std::function<void()> onComplete);
  void LoadForm(std::function<void()> onComplete);

 private:
  IConsentService* Service() const;

  // Callbacks of the outside service may come after we are gone: they hold
  // this weakly and then only complete.
  std::shared_ptr<ConsentManager*> self_;
  std::shared_ptr<IConsentForm> form_;  // the form shown last
  bool duplicate_ = false;
};
