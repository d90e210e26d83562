/*
 * Deactivates the gem before granting its experience, so it is already put away by then.
 */
#include "game/drops/GemBehavior.h"

#include "game/drops/IPickUpEffects.h"

namespace Brannoch {

void GemBehavior::OnPickedUp() {
  DropBehavior::OnPickedUp();
  ReturnToPool();
  if (IPickUpEffects* effects = Effects()) effects->AddExperience(XP());
}

}  // namespace Brannoch
