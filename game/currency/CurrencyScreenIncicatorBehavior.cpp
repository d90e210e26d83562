/*
 * Shows a saved currency amount and follows its changes. Start sets the icon, shows the amount
 * held now and subscribes to the record's change event, which passes each new amount to the label;
 * OnDestroy ends the subscription.
 */
#include "game/currency/CurrencyScreenIncicatorBehavior.h"

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/currency/CurrenciesManager.h"
#include "game/save/CurrencySave.h"
#include "game/save/SaveManager.h"

namespace Brannoch::Currency {

Save::CurrencySave* CurrencyScreenIncicatorBehavior::Currency() const {
  return saves_.IsValid() ? currency_ : nullptr;
}

void CurrencyScreenIncicatorBehavior::Start() {
  if (Engine::UI::Image* image = icon.Get()) {
    // An unknown currency keeps the authored icon: the number still shows.
    const std::string& sprite = CurrenciesManager::GetIcon(currencyID);
    if (!sprite.empty()) image->sprite = sprite;
  }
  Save::SaveManager* saves = GetWorld()->Services().Get<Save::SaveManager>();
  currency_ = saves != nullptr ? saves->GetSave<Save::CurrencySave>(currencyID) : nullptr;
  if (currency_ == nullptr) {
    SetAmount(0);
    return;
  }
  // Set only once a record was found, so without one Currency() stays null and OnDestroy has
  // nothing to remove.
  saves_ = saves;
  SetAmount(currency_->Amount());
  // The callback captures this, so it must be removed before the component goes.
  handle_ = currency_->onGoldAmountChanged.Add([this](int32_t amount) { SetAmount(amount); });
}

void CurrencyScreenIncicatorBehavior::OnDestroy() {
  if (Save::CurrencySave* currency = Currency()) currency->onGoldAmountChanged.Remove(handle_);
  currency_ = nullptr;
  saves_.Reset();
}

}  // namespace Brannoch::Currency
