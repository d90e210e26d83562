#pragma once
// A magnet: collected, it pulls in every lying drop its kind marks as
// affected by magnets (gems, coins), wherever they lie.
#include "game/drops/DropBehavior.h"

namespace Brannoch::Drop {

class MagnetDropBehavior final : public DropBehavior {
  ENGINE_COMPONENT(MagnetDropBehavior)

 public:
  void OnPickedUp() override;
};

}  // namespace Brannoch::Drop
