#include "game/ui/UITypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/ui/BossfightScreenBehavior.h"
#include "game/ui/RunTimerLabel.h"
#include "game/ui/TextIndicatorBehavior.h"
#include "game/ui/WorldSpaceTextManager.h"
#include "game/ui/chest/ChestTypes.h"

namespace Brannoch {

void RegisterUITypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<UI::TextIndicatorBehavior>();
  registry.RegisterComponent<UI::WorldSpaceTextManager>();
  registry.RegisterComponent<UI::RunTimerLabel>();
  registry.RegisterComponent<UI::BossfightScreenBehavior>();
  RegisterChestTypes(registry);
}

}  // namespace Brannoch
