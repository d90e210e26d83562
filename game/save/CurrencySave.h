#pragma once
// An amount of one currency ("gold", "temp_gold", or an authored currency id).
#include <cstdint>

#include "engine/core/Event.h"
#include "game/save/RecordMembers.h"

namespace Brannoch::Save {

class CurrencySave final : public Record<CurrencySave> {
 public:
  static constexpr std::string_view TYPE_NAME = "CurrencySave";

  int32_t amount = 0;

  Engine::Event<int32_t> onGoldAmountChanged;  // the new amount

  template <class V>
  void Members(V& v) {
    v("amount", amount);
  }

  int32_t Amount() const { return amount; }
  // Saturates at the int32 maximum: a fortune never wraps to a debt. A
  // negative deposit takes away, down to the int32 minimum at most.
  void Deposit(int32_t depositedAmount);
  // Never below 0.
  void Withdraw(int32_t withdrawnAmount);
  bool CanAfford(int32_t requiredAmount) const { return amount >= requiredAmount; }
  void Flush() override {}
};

}  // namespace Brannoch::Save
