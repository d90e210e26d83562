// What a card's badge says for each kind of offer, with no localization
// manager (the fallback texts), and the small formatter the window's texts
// go through.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/window/AbilityCardBadge.h"
#include "game/abilities/window/WindowTexts.h"

namespace {

using namespace Brannoch;
using namespace Brannoch::UI;

// The level passed in is the zero-based index held, or -1 when not held, and the badge shows the
// level the card would lead to. Index 2 is the third level, so the card reads LVL 4: the index
// plus 2.
TEST(CardBadgeTest, TheBadgeNamesTheLevelReachedOrNewOrEvolution) {
  Abilities::FireballAbilityData plain;
  Abilities::HealEndgameAbilityData reward;
  reward.isEndgameAbility = true;
  Abilities::MeteorAbilityData evolution;
  evolution.isEvolution = true;
  struct Case {
    const char* name;
    // Refers to one of the abilities above, so they must be declared before the cases and outlive
    // them.
    const Abilities::AbilityData& data;
    int32_t level;
    CardBadgeKind kind;
    std::string text;
  };
  // In the last case, adding 2 to the largest int32_t would overflow, so the number has to stop at
  // that maximum.
  const Case cases[] = {
      {"held at level index 2", plain, 2, CardBadgeKind::Level, "LVL 4"},
      {"held at its first level", plain, 0, CardBadgeKind::Level, "LVL 2"},
      {"not held", plain, -1, CardBadgeKind::New, "NEW!"},
      {"an endgame reward held", reward, 0, CardBadgeKind::New, "NEW!"},
      {"an endgame reward not held", reward, -1, CardBadgeKind::New, "NEW!"},
      {"an evolution", evolution, -1, CardBadgeKind::Evolution, "EVO"},
      {"a level from a damaged save", plain, std::numeric_limits<int32_t>::max(), CardBadgeKind::Level,
       "LVL " + std::to_string(std::numeric_limits<int32_t>::max())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CardBadge badge = CardBadgeOf(c.data, c.level);
    EXPECT_EQ(badge.kind, c.kind);
    EXPECT_EQ(CardBadgeText(badge), c.text);
  }
}

TEST(CardBadgeTest, TextsFillTheirPlaceholdersAndLeaveTheRest) {
  EXPECT_EQ(FormatTexts("{0} / {1}", "2", "3"), "2 / 3");
  EXPECT_EQ(FormatTexts("LVL {0}", "4"), "LVL 4");
  // Placeholders go by number, not position, and may repeat.
  EXPECT_EQ(FormatTexts("{1}{0}{0}", "a", "b"), "baa");
  // No argument 2, no number, no closing brace: each stays as literal text.
  EXPECT_EQ(FormatTexts("{2} {x} { {0", "a"), "{2} {x} { {0");
  EXPECT_EQ(FormatTexts("", "a"), "");
  EXPECT_EQ(LocalizedOr("ui_badge_new", "NEW!"), "NEW!") << "no manager: the fallback";
}

}  // namespace
