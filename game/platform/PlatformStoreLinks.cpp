/*
 * Opens the menu's web pages, taking both addresses and the launcher either from the build or from
 * one test override. The Can functions check an address without opening it, while the Open
 * functions share one helper that logs a missing address and hands the rest to the engine.
 */
#include "game/platform/PlatformStoreLinks.h"

#include <optional>
#include <utility>

#include "engine/log/Log.h"
#include "game/platform/PlatformBuildConfig.h"
#include "game/platform/PlatformRuntime.h"

namespace {

struct Overrides {
  PlatformStoreLinks::Addresses addresses;
  Engine::ProgramLauncher launcher;
};
// Replaces everything together: an override with an empty storePage means no store page, not a
// fall back to the build's address.
std::optional<Overrides> overrides;

std::string StorePage() {
  return overrides ? overrides->addresses.storePage : PlatformBuildConfig::STORE_PAGE_URL;
}
std::string PrivacyPolicy() {
  return overrides ? overrides->addresses.privacyPolicy : PlatformBuildConfig::PRIVACY_POLICY_URL;
}

void Open(const std::string& address, const char* what) {
  if (address.empty()) {
    Engine::Log::Write(Engine::LogLevel::Warning, "links.not_configured",
                       std::string("[PlatformStoreLinks] No ") + what + " address in this build.");
    return;
  }
  if (overrides) {
    Engine::OpenUrl(address, overrides->launcher);
  } else {
    Engine::OpenUrl(address);
  }
}

}  // namespace

bool PlatformStoreLinks::CanOpenRateUs() {
  return PlatformRuntime::CurrentProfile() == GamePlatformProfile::Mobile && Engine::IsAcceptedHttpsUrl(StorePage());
}

bool PlatformStoreLinks::CanOpenPrivacyPolicy() {
  return Engine::IsAcceptedHttpsUrl(PrivacyPolicy());
}

void PlatformStoreLinks::OpenRateUs() {
  // Returns before Open, so the desktop logs no warning about a store page it never offers.
  if (PlatformRuntime::CurrentProfile() != GamePlatformProfile::Mobile) return;
  Open(StorePage(), "store page");
}

void PlatformStoreLinks::OpenPrivacyPolicy() {
  Open(PrivacyPolicy(), "privacy policy");
}

void PlatformStoreLinks::UseForTesting(Addresses addresses, Engine::ProgramLauncher launcher) {
  overrides = Overrides{std::move(addresses), std::move(launcher)};
}

void PlatformStoreLinks::ResetForTesting() {
  overrides.reset();
}
