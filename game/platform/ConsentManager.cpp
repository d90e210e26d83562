/*
 * Runs the consent steps as a chain of callbacks: update the information, load a form, show it,
 * complete. RequestConsent hands its completion to LoadForm, and a branch that stops early calls
 * it on the spot. The callbacks given to the service hold the manager through a weak pointer, so
 * an answer that arrives after OnDestroy still completes but touches no member. Awake must have
 * run first, since it creates the pointer they watch.
 */
#include "game/platform/ConsentManager.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/platform/IConsentService.h"

namespace {

// The outside service might answer twice; the game's step after consent runs once.
std::function<void()> Once(std::function<void()> onComplete) {
  // Copies of the returned function share this one pending step, so a call through one copy also
  // spends the others.
  auto pending = std::make_shared<std::function<void()>>(std::move(onComplete));
  return [pending] {
    // Emptied before the step runs, so a call made from inside the step finds nothing. The
    // explicit null is needed because a moved-from std::function has an unspecified value.
    std::function<void()> run = std::move(*pending);
    *pending = nullptr;
    if (run) run();
  };
}

void Warn(const char* id, const std::string& text) {
  Engine::Log::Write(Engine::LogLevel::Warning, id, text);
}

}  // namespace

void ConsentManager::Awake() {
  Engine::World& world = *GetWorld();
  if (!world.Services().RegisterSole(*this)) {
    // Tells OnDestroy that this instance never registered and has nothing to unregister.
    duplicate_ = true;
    Engine::Destroy(&GetGameObject());
    return;
  }
  world.DontDestroyOnLoad(GetGameObject());
  self_ = std::make_shared<ConsentManager*>(this);
}

void ConsentManager::OnDestroy() {
  // Expires the weak pointers held by callbacks still under way.
  self_.reset();
  form_.reset();
  if (!duplicate_) GetWorld()->Services().Unregister(*this);
}

IConsentService* ConsentManager::Service() const {
  const Engine::World* world = GetWorld();
  return world != nullptr ? world->Services().Get<IConsentService>() : nullptr;
}

void ConsentManager::RequestConsent(std::function<void()> onComplete) {
  std::function<void()> complete = Once(std::move(onComplete));
  IConsentService* service = Service();
  if (service == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Info, "consent.no_service",
                       "[ConsentManager] No consent service on this platform; nothing to ask.");
    complete();
    return;
  }
  std::weak_ptr<ConsentManager*> self = self_;
  service->RequestConsentInfoUpdate(ConsentRequestParameters{.tagForUnderAgeOfConsent = false},
                                    [self, complete](std::optional<std::string> error) {
                                      if (error) {
                                        Warn("consent.update_error", "Consent update error: " + *error);
                                        complete();
                                        return;
                                      }
                                      // The service is looked up again because time has passed
                                      // since the request; a manager or service gone by now means
                                      // completing without a form.
                                      const auto alive = self.lock();
                                      IConsentService* current = alive ? (*alive)->Service() : nullptr;
                                      if (current != nullptr && current->IsConsentFormAvailable()) {
                                        (*alive)->LoadForm(complete);
                                      } else {
                                        complete();
                                      }
                                    });
}

// Also callable directly, so it wraps its own completion; one coming from RequestConsent is simply
// wrapped twice.
void ConsentManager::LoadForm(std::function<void()> onComplete) {
  std::function<void()> complete = Once(std::move(onComplete));
  IConsentService* service = Service();
  if (service == nullptr) {
    complete();
    return;
  }
  std::weak_ptr<ConsentManager*> self = self_;
  service->LoadConsentForm([self, complete](std::shared_ptr<IConsentForm> form, std::optional<std::string> error) {
    if (error || form == nullptr) {
      Warn("consent.form_load_error", "Consent form load error: " + (error ? *error : std::string("no form")));
      complete();
      return;
    }
    const auto alive = self.lock();
    IConsentService* current = alive ? (*alive)->Service() : nullptr;
    // The status is read after loading, just before showing: with Obtained, NotRequired or Unknown
    // the loaded form is dropped unseen.
    if (current == nullptr || current->GetConsentStatus() != ConsentStatus::Required) {
      complete();
      return;
    }
    // Kept until the next form or our end: the form's own callback must not be the one to free it.
    (*alive)->form_ = form;
    form->Show([complete](std::optional<std::string> showError) {
      if (showError) Warn("consent.show_error", "Consent show error: " + *showError);
      complete();
    });
  });
}
