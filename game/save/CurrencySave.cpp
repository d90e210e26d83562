/*
 * Changes a currency amount within fixed limits, then raises the event with the result, even when
 * clamping left the amount as it was.
 */
#include "game/save/CurrencySave.h"

#include <algorithm>
#include <limits>

namespace Brannoch::Save {

void CurrencySave::Deposit(int32_t depositedAmount) {
  // Added in 64 bits, so 2147483647 + 1 does not overflow before it is clamped back to 2147483647.
  const int64_t sum = static_cast<int64_t>(amount) + depositedAmount;
  amount = static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  onGoldAmountChanged.Raise(amount);
}

void CurrencySave::Withdraw(int32_t withdrawnAmount) {
  // Withdrawing 8 from 5 gives -3, which is stored as 0; the shortfall is not reported.
  const int64_t rest = static_cast<int64_t>(amount) - withdrawnAmount;
  amount = static_cast<int32_t>(std::clamp<int64_t>(rest, 0, std::numeric_limits<int32_t>::max()));
  onGoldAmountChanged.Raise(amount);
}

}  // namespace Brannoch::Save
