/*
 * Adds the component types of the level-up window (cards, indicators, indicator lists and the
 * window itself), the tint and the game screen to the registry passed in. It keeps no state of its
 * own and holds on to nothing after the call.
 */
#include "game/ui/gamescreen/GameScreenTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/abilities/window/AbilitiesIndicatorsListBehavior.h"
#include "game/abilities/window/AbilitiesWindowBehavior.h"
#include "game/abilities/window/AbilityCardBehavior.h"
#include "game/abilities/window/AbilityIndicatorBehavior.h"
#include "game/ui/gamescreen/BackgroundTintUI.h"
#include "game/ui/gamescreen/GameScreenBehavior.h"

namespace Brannoch {

void RegisterGameScreenTypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<UI::AbilityCardBehavior>();
  registry.RegisterComponent<UI::AbilityIndicatorBehavior>();
  registry.RegisterComponent<UI::AbilitiesIndicatorsListBehavior>();
  registry.RegisterComponent<UI::AbilitiesWindowBehavior>();
  registry.RegisterComponent<UI::BackgroundTintUI>();
  registry.RegisterComponent<UI::GameScreenBehavior>();
}

}  // namespace Brannoch
