#pragma once
// An on-screen amount of one currency: the number and the currency's icon,
// kept up to date by the record's change event, so a purchase or a banked
// run shows at once in the screen that holds it.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/save/CurrencySave.h"
#include "game/save/SaveManager.h"
#include "game/ui/ScalingLabelBehavior.h"

namespace Brannoch::Currency {

class CurrencyScreenIncicatorBehavior final : public UI::ScalingLabelBehavior {
  ENGINE_COMPONENT(CurrencyScreenIncicatorBehavior)

 public:
  std::string currencyID = "gold";  // the save key of the amount shown

  void Fields(Engine::FieldVisitor& v) override {
    ScalingLabelBehavior::Fields(v);
    v("currencyID", currencyID);
  }

  // The record shown, or null before the first start or without a save manager.
  Save::CurrencySave* Currency() const;

  void Start() override;
  void OnDestroy() override;

 private:
  // The record belongs to the save manager: held through it, so a manager
  // gone first (the world shutting down) is never reached.
  Engine::Ref<Save::SaveManager> saves_;
  Save::CurrencySave* currency_ = nullptr;
  Engine::EventHandle handle_;
};

}  // namespace Brannoch::Currency
