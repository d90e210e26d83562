#include "game/core/BootManager.h"

#include <string>

#include "engine/log/Log.h"
#include "game/platform/PlatformMonetization.h"

namespace Brannoch {

void BootManager::Start() {
  // Phones ask for consent and then start the ads; the desktop's service does nothing.
  PlatformMonetization::Initialize();
  Engine::Log::Write(Engine::LogLevel::Info, "boot.monetization",
                     std::string("BootManager: monetization layer started; rewarded ads ") +
                         (PlatformMonetization::SupportsRewardedAds() ? "on" : "off"));
}

}  // namespace Brannoch
