/*
 * Passes each menu component class to the type registry as a template argument, so a new component
 * needs both its include and its own line here.
 */
#include "game/menus/MenusTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/menus/CreditsWindowBehavior.h"
#include "game/menus/KeyRebindButtonBehavior.h"
#include "game/menus/MainMenuScreenBehavior.h"
#include "game/menus/NarrativeSceneController.h"
#include "game/menus/NarrativeWindowBehavior.h"
#include "game/menus/PrivacyPolicyLinkBehavior.h"
#include "game/menus/SettingsWindowBehavior.h"
#include "game/menus/StageSelectWindowBehavior.h"
#include "game/menus/UIPanParallax.h"

namespace Brannoch {

// Registers types only; no component is created and nothing else is set up by this call.
void RegisterMenusTypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<UI::MainMenuScreenBehavior>();
  registry.RegisterComponent<UI::StageSelectWindowBehavior>();
  registry.RegisterComponent<UI::SettingsWindowBehavior>();
  registry.RegisterComponent<UI::KeyRebindButtonBehavior>();
  registry.RegisterComponent<UI::CreditsWindowBehavior>();
  registry.RegisterComponent<UI::PrivacyPolicyLinkBehavior>();
  registry.RegisterComponent<UI::NarrativeWindowBehavior>();
  // Declared in Brannoch itself, not in Brannoch::UI like the windows above, so it takes no
  // prefix.
  registry.RegisterComponent<NarrativeSceneController>();
  registry.RegisterComponent<UIPanParallax>();
}

}  // namespace Brannoch
