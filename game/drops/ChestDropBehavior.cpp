/*
 * Plays the pickup feedback and returns the chest to its pool before asking for the reward.
 */
#include "game/drops/ChestDropBehavior.h"

#include "game/drops/IPickUpEffects.h"

namespace Brannoch::Drop {

void ChestDropBehavior::OnPickedUp() {
  DropBehavior::OnPickedUp();
  ReturnToPool();
  if (IPickUpEffects* effects = Effects()) effects->ShowChest();
}

}  // namespace Brannoch::Drop
