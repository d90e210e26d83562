#pragma once
// The authored list of currencies (content/currency/currencies_database.json).
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "game/currency/CurrencyData.h"

namespace Brannoch::Currency {

struct CurrenciesDatabase {
  static constexpr std::string_view KIND = "CurrenciesDatabase";

  std::vector<CurrencyData> currencies;

  // The first entry of that identifier (exact, case-sensitive), or null.
  const CurrencyData* GetCurrency(std::string_view id) const {
    for (const CurrencyData& currency : currencies) {
      if (currency.id == id) return &currency;
    }
    return nullptr;
  }

  void Fields(Engine::FieldVisitor& v) { v("currencies", currencies); }
};

}  // namespace Brannoch::Currency
