#pragma once
// What the badge of a card says: the level the ability reaches when the card
// is taken ("LVL 4" for one held at level index 2), "NEW!" for one not held
// yet and for an endgame reward (it never levels), "EVO" for an evolution.
#include <cstdint>
#include <string>

namespace Brannoch::Abilities {
class AbilityData;
}

namespace Brannoch::UI {

enum class CardBadgeKind { Level, New, Evolution };

struct CardBadge {
  CardBadgeKind kind = CardBadgeKind::New;
  int32_t shownLevel = 0;  // Level only: counted from 1, the level after the card
};

// `level` is the held level index, -1 when not held.
CardBadge CardBadgeOf(const Abilities::AbilityData& data, int32_t level);

// The badge in the player's language.
std::string CardBadgeText(const CardBadge& badge);

}  // namespace Brannoch::UI
