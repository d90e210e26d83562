/*
 * Deals damage to all enemies on pickup, from the hero's damage at that moment: 20 with a
 * multiplier of 100 gives 2000.
 */
#include "game/drops/BombDropBehavior.h"

#include "game/drops/IPickUpEffects.h"
#include "game/player/PlayerBehavior.h"

namespace Brannoch::Drop {

void BombDropBehavior::OnPickedUp() {
  DropBehavior::OnPickedUp();
  const PlayerBehavior* player = PlayerBehavior::Player();
  const float damage = player != nullptr ? damageMultiplier * player->Damage() : 0.0f;
  if (IPickUpEffects* effects = Effects()) effects->DamageAllEnemies(damage);
  ReturnToPool();
}

}  // namespace Brannoch::Drop
