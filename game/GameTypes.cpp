#include "game/GameTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/core/ProjectSettings.h"
#include "game/save/SaveManager.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/pool/PoolsManager.h"
#include "game/services/input/InputManager.h"
#include "game/services/localization/LanguageButtonsUI.h"
#include "game/services/localization/LocalizationManager.h"
#include "game/services/localization/LocalizedText.h"
#include "game/services/localization/LocalizedTextDisplay.h"
#include "game/services/vibration/VibrationManager.h"
#include "game/ui/TextBindings.h"

namespace Brannoch {

void RegisterTypes() {
  Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
  registry.RegisterAsset<ProjectSettings>();
  registry.RegisterComponent<Save::SaveManager>();
  registry.RegisterAsset<Audio::AudioDatabase>();
  registry.RegisterComponent<Audio::AudioManager>();
  registry.RegisterComponent<Easing::EasingManager>();
  registry.RegisterComponent<Pool::PoolsManager>();
  registry.RegisterComponent<Input::InputManager>();
  registry.RegisterComponent<Input::HighlightsParentBehavior>();
  registry.RegisterComponent<UI::JoystickBehavior>();
  registry.RegisterComponent<Vibration::VibrationManager>();
  registry.RegisterAsset<LocalizationTable>();
  registry.RegisterComponent<LocalizationManager>();
  registry.RegisterComponent<LocalizedText>();
  registry.RegisterComponent<LocalizedTextDisplay>();
  registry.RegisterComponent<LanguageButtonsUI>();
  // Not a type, but what the localized text types need to reach the UI's Text.
  UI::InstallTextBindings();
}

}  // namespace Brannoch
