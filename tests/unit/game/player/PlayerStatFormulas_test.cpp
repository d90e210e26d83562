// The hero's stats that mix the character, the abilities and the permanent
// upgrades, as a table of the numbers designers tune with.
#include "game/player/PlayerStatFormulas.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Brannoch::UpgradeType;
namespace Formulas = Brannoch::PlayerStatFormulas;

// Upgrades held in a map: a type counts as bought exactly when the map has a key for it, whatever
// its value.
class Upgrades final : public Brannoch::IUpgradeValues {
 public:
  explicit Upgrades(std::map<UpgradeType, float> values) : values_(std::move(values)) {}
  bool IsUpgradeAquired(UpgradeType type) const override { return values_.count(type) != 0; }
  // An unbought type answers 99, so a formula that reads the value without asking IsUpgradeAquired
  // first gives a wildly wrong number: unbought damage would come out as 10 * 1.5 * 99 = 1485
  // instead of 15.
  float GetUpgadeValue(UpgradeType type) const override { return values_.count(type) ? values_.at(type) : 99.0f; }

 private:
  std::map<UpgradeType, float> values_;
};

TEST(PlayerStatFormulas, EachStatFromItsBaseTheAbilitiesAndTheUpgrades) {
  enum class Stat { Damage, MaxHP, DamageReduction, Healing };
  struct Case {
    const char* name;
    Stat stat;
    float base;      // base damage, base HP, initial reduction percent, or the heal
    float argument;  // the abilities' multiplier or percent
    std::map<UpgradeType, float> upgrades;
    float expected;
  };
  // The order of the operations shows in the numbers. Max HP is (100 + 20) * 1.1 = 132, where
  // multiplying first would give 130. The two reduction percents add before they become a
  // multiplier, 1 - (10 + 15) / 100 = 0.75, and armor then scales that to 0.675. 60 and 70 percent
  // make 130, and the result stops at 0 rather than going to -0.3.
  const Case cases[] = {
      {"damage: ability and upgrade", Stat::Damage, 10, 1.5f, {{UpgradeType::Damage, 1.2f}}, 18},
      {"damage: ability removed, upgrade kept", Stat::Damage, 10, 1, {{UpgradeType::Damage, 1.2f}}, 12},
      {"damage: upgrade not bought", Stat::Damage, 10, 1.5f, {}, 15},
      {"damage: another upgrade does not count", Stat::Damage, 10, 1, {{UpgradeType::Armor, 0.5f}}, 10},
      {"max HP: health upgrade adds points before the multiplier",
       Stat::MaxHP,
       100,
       1.1f,
       {{UpgradeType::Health, 20}},
       132},
      {"max HP: not bought adds nothing", Stat::MaxHP, 100, 1.25f, {}, 125},
      {"reduction: authored and ability percents add", Stat::DamageReduction, 10, 15, {}, 0.75f},
      {"reduction: armor multiplies on top", Stat::DamageReduction, 10, 15, {{UpgradeType::Armor, 0.9f}}, 0.675f},
      {"reduction: none", Stat::DamageReduction, 0, 0, {}, 1},
      {"reduction: past 100 percent is immunity, not healing", Stat::DamageReduction, 60, 70, {}, 0},
      {"healing: upgrade points are added", Stat::Healing, 10, 0, {{UpgradeType::Healing, 5}}, 15},
      {"healing: not bought", Stat::Healing, 10, 0, {}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Upgrades upgrades(c.upgrades);
    float value = 0;
    switch (c.stat) {
      case Stat::Damage:
        value = Formulas::Damage(c.base, c.argument, &upgrades);
        break;
      case Stat::MaxHP:
        value = Formulas::MaxHP(c.base, c.argument, &upgrades);
        break;
      case Stat::DamageReduction:
        // The authored percent goes in as an int; the bases used for this stat are whole numbers,
        // so the cast loses nothing.
        value = Formulas::DamageReductionMultiplier(static_cast<int>(c.base), c.argument, &upgrades);
        break;
      case Stat::Healing:
        value = Formulas::Healing(c.base, &upgrades);
        break;
    }
    EXPECT_FLOAT_EQ(value, c.expected);
  }
}

// A null service has to behave like one with nothing bought, which leaves the base and the ability
// part: 10 * 2 = 20 damage, and a 20 percent reduction gives a multiplier of 0.8.
TEST(PlayerStatFormulas, WithoutAnUpgradesServiceNothingIsBought) {
  EXPECT_FLOAT_EQ(Formulas::Damage(10, 2, nullptr), 20);
  EXPECT_FLOAT_EQ(Formulas::MaxHP(100, 1, nullptr), 100);
  EXPECT_FLOAT_EQ(Formulas::DamageReductionMultiplier(20, 0, nullptr), 0.8f);
  EXPECT_FLOAT_EQ(Formulas::Healing(7, nullptr), 7);
}

}  // namespace
