#pragma once
// The two web pages the menus link to: the store's rating page (phones only)
// and the privacy-policy page. Both addresses are build configuration; an
// empty or non-https one is not offered, and the engine's opener refuses
// anything but https, so the buttons can only ever open a web page.
#include <string>

#include "engine/platform/OpenUrl.h"

class PlatformStoreLinks {
 public:
  // The Mobile profile with a store page configured.
  static bool CanOpenRateUs();
  // A privacy-policy page configured (none in a build that sets none).
  static bool CanOpenPrivacyPolicy();
  // Nothing on the desktop.
  static void OpenRateUs();
  static void OpenPrivacyPolicy();

  struct Addresses {
    std::string storePage;
    std::string privacyPolicy;
  };
  // Tests: other addresses and a launcher that records instead of starting a browser.
  static void UseForTesting(Addresses addresses, Engine::ProgramLauncher launcher);
  // Back to the build's addresses and the system's launcher.
  static void ResetForTesting();
};
