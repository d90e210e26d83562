/*
 * Asks the manager for a magnet collection, which may wait until LateUpdate, then deactivates
 * itself.
 */
#include "game/drops/MagnetDropBehavior.h"

#include "game/drops/DropManager.h"

namespace Brannoch::Drop {

void MagnetDropBehavior::OnPickedUp() {
  DropBehavior::OnPickedUp();
  if (DropManager* manager = Manager()) manager->PickUpAllDrop();
  ReturnToPool();
}

}  // namespace Brannoch::Drop
