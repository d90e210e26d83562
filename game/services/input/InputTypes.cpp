/*
 * Adds the input manager, the highlight groups and the on-screen joystick to the component types
 * of the registry it is handed, in one call.
 */
#include "game/services/input/InputTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/services/input/HighlightsParentBehavior.h"
#include "game/services/input/InputManager.h"
#include "game/services/input/JoystickBehavior.h"

namespace Brannoch {

void RegisterInputTypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<Input::InputManager>();
  registry.RegisterComponent<Input::HighlightsParentBehavior>();
  registry.RegisterComponent<UI::JoystickBehavior>();
}

}  // namespace Brannoch
