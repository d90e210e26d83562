#include "game/GameTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/core/ProjectSettings.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/input/InputManager.h"
#include "game/services/vibration/VibrationManager.h"

namespace Brannoch {

void RegisterTypes() {
  Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
  registry.RegisterAsset<ProjectSettings>();
  registry.RegisterAsset<Audio::AudioDatabase>();
  registry.RegisterComponent<Audio::AudioManager>();
  registry.RegisterComponent<Input::InputManager>();
  registry.RegisterComponent<Input::HighlightsParentBehavior>();
  registry.RegisterComponent<UI::JoystickBehavior>();
  registry.RegisterComponent<Vibration::VibrationManager>();
}

}  // namespace Brannoch
