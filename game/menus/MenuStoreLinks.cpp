#include "game/menus/MenuStoreLinks.h"

#include "engine/log/Log.h"

namespace Brannoch::UI {

// HOOK(store links): see the header; every call below becomes the platform's.
bool CanOpenRateUs() {
  return false;
}

void OpenRateUs() {
  Engine::Log::Write(Engine::LogLevel::Info, "menu.no_store_page", "Menu: this build has no store page to rate");
}

bool CanOpenPrivacyPolicy() {
  return false;
}

void OpenPrivacyPolicy() {
  Engine::Log::Write(Engine::LogLevel::Info, "menu.no_privacy_page", "Menu: this build has no privacy policy page");
}

}  // namespace Brannoch::UI
