#include "game/currency/CurrencyTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/currency/CurrenciesDatabase.h"
#include "game/currency/CurrenciesManager.h"
#include "game/currency/CurrencyScreenIncicatorBehavior.h"
#include "game/ui/ScalingLabelBehavior.h"

namespace Brannoch {

void RegisterCurrencyTypes(Engine::TypeRegistry& registry) {
  registry.RegisterAsset<Currency::CurrenciesDatabase>();
  registry.RegisterComponent<Currency::CurrenciesManager>();
  // The indicator's base; the game screen's widgets register beside it once they exist.
  registry.RegisterComponent<UI::ScalingLabelBehavior>();
  registry.RegisterComponent<Currency::CurrencyScreenIncicatorBehavior>();
}

}  // namespace Brannoch
