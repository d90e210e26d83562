#pragma once
// The outside user-consent service, as the game relies on it. A phone build
// registers its implementation in the world's services (as IConsentService);
// the desktop has none and never asks for consent. Callbacks come on the
// main thread; an error is its text, no error an empty optional.
#include <functional>
#include <memory>
#include <optional>
#include <string>

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

class IConsentForm {
 public:
  virtual ~IConsentForm() = default;
  // Shows the form; `onDismissed` runs when the player leaves it.
  virtual void Show(std::function<void(std::optional<std::string> error)> onDismissed) = 0;
};

class IConsentService {
 public:
  virtual ~IConsentService() = default;
  virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                        std::function<void(std::optional<std::string> error)> onDone) = 0;
  virtual bool IsConsentFormAvailable() const = 0;
  // Gives the form, or null and an error.
  virtual void LoadConsentForm(
      std::function<void(std::shared_ptr<IConsentForm> form, std::optional<std::string> error)> onLoaded) = 0;
  virtual ConsentStatus GetConsentStatus() const = 0;
};
