#pragma once
// A chest: collected, it opens the chest reward.
#include "game/drops/DropBehavior.h"

namespace Brannoch::Drop {

class ChestDropBehavior final : public DropBehavior {
  ENGINE_COMPONENT(ChestDropBehavior)

 public:
  void OnPickedUp() override;
};

}  // namespace Brannoch::Drop
