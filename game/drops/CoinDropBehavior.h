#pragma once
// A gold coin: collected, it deposits its amount times the hero's gold
// multiplier into this run's gold. Only whole coins are deposited; the
// fraction carries over to the next coin collected, for as long as the
// process lives, so a multiplier of 1.5 on coins of 1 pays 1, 2, 1, 2.
#include <cstdint>

#include "game/drops/DropBehavior.h"

namespace Brannoch::Drop {

class CoinDropBehavior final : public DropBehavior {
  ENGINE_COMPONENT(CoinDropBehavior)

 public:
  int32_t amount = 1;  // coins before the multiplier

  void Fields(Engine::FieldVisitor& v) override {
    DropBehavior::Fields(v);
    v("amount", amount);
  }
  void OnPickedUp() override;

  // The whole coins `amount` x `goldMultiplier` pays with the carried
  // fraction added, keeping the new fraction. A negative, huge or undefined
  // product pays 0 and keeps the fraction as it was; nothing beyond the
  // int32 range is ever paid.
  static int32_t ConvertToDeposit(int32_t amount, float goldMultiplier);
  static float LeftoverDifference();
  static void ResetLeftoverDifference();  // for tests
};

}  // namespace Brannoch::Drop
