/*
 * Tests the kinds in priority order, so an evolution that is also a weapon or an active reports
 * Evolution, and a card matching nothing reports Passive.
 */
#include "game/abilities/manager/CardKindOf.h"

#include "game/abilities/AbilityData.h"

namespace Brannoch::Abilities {

CardKind CardKindOf(const AbilityData* card) {
  if (card == nullptr) return CardKind::Passive;
  if (card->IsEvolution()) return CardKind::Evolution;
  if (card->IsWeaponAbility()) return CardKind::Weapon;
  if (card->IsActiveAbility()) return CardKind::Active;
  if (card->IsEndgameAbility()) return CardKind::Endgame;
  return CardKind::Passive;
}

}  // namespace Brannoch::Abilities
