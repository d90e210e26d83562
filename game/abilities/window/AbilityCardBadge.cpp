/*
 * Turns an ability and its held level into a badge kind and number, and that badge into localized
 * text; the kind is kept apart from the text so that the card can pick its colour from it.
 */
#include "game/abilities/window/AbilityCardBadge.h"

#include <limits>

#include "game/abilities/AbilityData.h"
#include "game/abilities/window/WindowTexts.h"

namespace Brannoch::UI {

CardBadge CardBadgeOf(const Abilities::AbilityData& data, int32_t level) {
  if (data.IsEvolution()) return {CardBadgeKind::Evolution, 0};
  // Evolution was tested first, so an evolution not held yet still gets its own badge instead of
  // this one.
  if (level < 0 || data.IsEndgameAbility()) return {CardBadgeKind::New, 0};
  // A record's level is read from a save; keep the sum inside int32.
  const int32_t shown =
      level > std::numeric_limits<int32_t>::max() - 2 ? std::numeric_limits<int32_t>::max() : level + 2;
  // Of the two added, one turns the index into a count from 1 and the other is the level gained:
  // index 0 shows 2.
  return {CardBadgeKind::Level, shown};
}

std::string CardBadgeText(const CardBadge& badge) {
  switch (badge.kind) {
    case CardBadgeKind::Evolution:
      return LocalizedOr("ui_badge_evo", "EVO");
    case CardBadgeKind::New:
      return LocalizedOr("ui_badge_new", "NEW!");
    case CardBadgeKind::Level:
      break;
  }
  return FormatTexts(LocalizedOr("ui_badge_level", "LVL {0}"), std::to_string(badge.shownLevel));
}

}  // namespace Brannoch::UI
