/*
 * Registers the localization table as an asset type, and the manager, the plain and typing
 * localized texts and the language buttons as component types, all in the registry it is handed.
 */
#include "game/services/localization/LocalizationTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/services/localization/LanguageButtonsUI.h"
#include "game/services/localization/LocalizationManager.h"
#include "game/services/localization/LocalizationTable.h"
#include "game/services/localization/LocalizedText.h"
#include "game/services/localization/LocalizedTextDisplay.h"

namespace Brannoch {

void RegisterLocalizationTypes(Engine::TypeRegistry& registry) {
  registry.RegisterAsset<LocalizationTable>();
  registry.RegisterComponent<LocalizationManager>();
  registry.RegisterComponent<LocalizedText>();
  registry.RegisterComponent<LocalizedTextDisplay>();
  registry.RegisterComponent<LanguageButtonsUI>();
}

}  // namespace Brannoch
