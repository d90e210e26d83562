/*
 * Hands the component types of the in-run UI to the engine's registry, one template call per type,
 * which is why the header of a registered component has to be included here. The function keeps no
 * state of its own and reads nothing back.
 */
#include "game/ui/UITypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/ui/BossfightScreenBehavior.h"
#include "game/ui/HighlightableButtonUI.h"
#include "game/ui/TextIndicatorBehavior.h"
#include "game/ui/ToggleBehavior.h"
#include "game/ui/UIBossIntroBehavior.h"
#include "game/ui/UITimer.h"
#include "game/ui/WorldSpaceTextManager.h"
#include "game/ui/chest/ChestTypes.h"
#include "game/ui/pause/PauseButtonBehavior.h"
#include "game/ui/pause/PauseWindowBehavior.h"
#include "game/ui/results/StageCompleteScreen.h"
#include "game/ui/results/StageFailedScreen.h"

namespace Brannoch {

void RegisterUITypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<UI::TextIndicatorBehavior>();
  registry.RegisterComponent<UI::WorldSpaceTextManager>();
  registry.RegisterComponent<UI::UITimer>();
  registry.RegisterComponent<UI::ToggleBehavior>();
  registry.RegisterComponent<UI::HighlightableButtonUI>();
  registry.RegisterComponent<UI::PauseWindowBehavior>();
  registry.RegisterComponent<UI::PauseButtonBehavior>();
  registry.RegisterComponent<UI::StageCompleteScreen>();
  registry.RegisterComponent<UI::StageFailedScreen>();
  registry.RegisterComponent<UI::BossfightScreenBehavior>();
  // This type and the next live in Brannoch itself, not Brannoch::UI, hence no UI:: prefix.
  registry.RegisterComponent<UIBossIntroBehavior>();
  registry.RegisterComponent<UISpiderFadeIn>();
  // The chest's components have their own registration function, so a new chest type goes there.
  RegisterChestTypes(registry);
}

}  // namespace Brannoch
