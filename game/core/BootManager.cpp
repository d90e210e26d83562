#include "game/core/BootManager.h"

#include "engine/log/Log.h"

namespace Brannoch {

void BootManager::Start() {
  Engine::Log::Write(Engine::LogLevel::Info, "boot.no_monetization",
                     "BootManager: no monetization layer in this build; ads and consent are off");
}

}  // namespace Brannoch
