#include "game/GameTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/core/CoreTypes.h"
#include "game/currency/CurrencyTypes.h"
#include "game/meta/MetaTypes.h"
#include "game/player/ExperienceTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/save/SaveTypes.h"
#include "game/services/audio/AudioTypes.h"
#include "game/services/easing/EasingTypes.h"
#include "game/services/input/InputTypes.h"
#include "game/services/localization/LocalizationTypes.h"
#include "game/services/pool/PoolTypes.h"
#include "game/services/vibration/VibrationTypes.h"
#include "game/ui/TextBindings.h"

namespace Brannoch {

void RegisterTypes() {
  Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
  RegisterCoreTypes(registry);
  RegisterCurrencyTypes(registry);
  RegisterMetaTypes(registry);
  RegisterSaveTypes(registry);
  RegisterAudioTypes(registry);
  RegisterEasingTypes(registry);
  RegisterPoolTypes(registry);
  RegisterInputTypes(registry);
  RegisterVibrationTypes(registry);
  RegisterLocalizationTypes(registry);
  RegisterExperienceTypes(registry);
  RegisterPlayerTypes(registry);
  // Not a type, but what the localized text types need to reach the UI's Text.
  UI::InstallTextBindings();
}

}  // namespace Brannoch
