/*
 * Plays the shared pick-up feedback, heals if effects are available, then deactivates the drop.
 */
#include "game/drops/FoodDropBehavior.h"

#include "game/drops/IPickUpEffects.h"

namespace Brannoch::Drop {

void FoodDropBehavior::OnPickedUp() {
  DropBehavior::OnPickedUp();
  if (IPickUpEffects* effects = Effects()) effects->Heal(hp);
  ReturnToPool();
}

}  // namespace Brannoch::Drop
