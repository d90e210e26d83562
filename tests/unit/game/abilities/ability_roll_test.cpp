// The level-up roll over a small catalogue built in code: each weight
// factor, the pick with its renormalisation and its fallbacks, the
// capacities, evolutions gated on their ingredients, the endgame fallback,
// the weapon choice and the chest's tiers.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/abilities/AbilitiesDatabase.h"
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/manager/AbilityHoldings.h"
#include "game/abilities/manager/AbilityRoll.h"
#include "game/abilities/manager/ChestRoll.h"
#include "game/abilities/manager/RollDice.h"

namespace {

using namespace Brannoch;
using namespace Brannoch::Abilities;

// Draws what the test scripts; running out is a test fault.
class ScriptedDice final : public RollDice {
 public:
  // Handed out from the front, one per Value call. A test can check that the queue is empty at the
  // end to prove that no scripted draw went unused.
  std::deque<float> values;
  // Also handed out from the front, but running out is no failure here: Range then answers 0, so a
  // test content with the first candidate need not script anything.
  std::deque<int32_t> ranges;
  // Counts calls, not scripted answers, so it also grows when Range falls back to 0. The pick
  // tests read it to tell a uniform choice from a weighted one.
  int32_t rangeCalls = 0;
  float Value() override {
    EXPECT_FALSE(values.empty()) << "an unexpected Value draw";
    // EXPECT_FALSE records a failure but does not leave the function, so this return is what keeps
    // front() off an empty deque, which would be undefined behaviour.
    if (values.empty()) return 0.0f;
    const float v = values.front();
    values.pop_front();
    return v;
  }
  int32_t Range(int32_t n) override {
    ++rangeCalls;
    if (ranges.empty()) return 0;
    const int32_t v = ranges.front();
    ranges.pop_front();
    // An answer of n or more becomes 0, which keeps a scripted index inside a shrinking candidate
    // list: a scripted 1 with n = 1 gives 0.
    return v < n ? v : 0;
  }
};

class Catalogue {
 public:
  // The returned reference stays valid as long as the catalogue lives: each object has its own
  // heap allocation, and growing the vectors moves only pointers. Tests use it to set evolution
  // requirements after the ability is already in the database.
  template <class T>
  T& Add(int32_t levels, bool active, bool evolution = false, bool endgame = false) {
    auto data = std::make_unique<T>();
    // The entries keep their defaults; the tests work with their number. Level indices start at 0,
    // so an ability with 3 levels is at its last one at index 2.
    data->levels.resize(static_cast<size_t>(levels));
    data->isActiveAbility = active;
    data->isEvolution = evolution;
    data->isEndgameAbility = endgame;
    T& ref = *data;
    list.push_back(&ref);
    owned.push_back(std::move(data));
    // The whole list is passed again after each Add, so abilities stand in the order of the Add
    // calls. Expected lists and scripted Range indices rely on that order.
    db.SetAbilities(list);
    return ref;
  }
  AbilitiesDatabase db;

 private:
  // Borrowed pointers to the objects in owned, in the same order; this is the form SetAbilities
  // takes.
  std::vector<AbilityData*> list;
  std::vector<std::unique_ptr<AbilityData>> owned;
};

// Reduces abilities to their types and keeps the order, so an EXPECT_EQ on the result checks the
// sequence as well as the members.
std::vector<AbilityType> Types(const std::vector<AbilityData*>& list) {
  std::vector<AbilityType> out;
  for (const AbilityData* d : list) out.push_back(d->GetAbilityType());
  return out;
}

// Distinct primes, so a weight names the factors that made it.
class RollTest : public ::testing::Test {
 protected:
  RollTest() {
    c.db.firstLevelsActiveAbilityWeightMultiplier = 2;
    c.db.aquiredAbilityWeightMultiplier = 3;
    c.db.lessAbilitiesOfTypeWeightMultiplier = 5;
    c.db.evolutionAbilityWeightMultiplier = 7;
    c.db.requiredForEvolutionWeightMultiplier = 11;
  }
  // GoogleTest builds a new fixture for each TEST_F, so abilities, capacities and holdings set in
  // one test do not reach the next.
  Catalogue c;
  AbilityHoldings held;
};

// A weight is the product of the factors that apply, and 1 when none does. A and P in the case
// names are the numbers of actives and passives held.
TEST_F(RollTest, EachWeightFactorAppliesOnlyWhereItShould) {
  auto& fireball = c.Add<FireballAbilityData>(5, true);
  auto& boomerang = c.Add<BoomerangAbilityData>(5, true);
  auto& magnet = c.Add<MagnetAbilityData>(5, false);
  auto& damage = c.Add<DamageAbilityData>(5, false);
  auto& meteor = c.Add<MeteorAbilityData>(1, true, true);
  // Naming Magnet here is what earns Magnet the factor 11 while Fireball is held. Fireball also
  // names itself, yet a held Fireball is expected at 3, not 33.
  fireball.evolutionRequirements = {{AbilityType::Magnet, 0, true}, {AbilityType::Fireball, 0, true}};
  meteor.evolutionRequirements = {{AbilityType::Fireball, 0, true}, {AbilityType::Magnet, 0, false}};

  struct Case {
    const char* name;
    // Abilities held, each with its zero-based level index.
    std::vector<std::pair<AbilityData*, int32_t>> holding;
    // The level handed to RollWeights. The bonus for a new active still applies at 9 and is gone
    // at 10.
    int32_t level;
    AbilityData* entry;
    float weight;
  };
  const Case cases[] = {
      {"a new active in the first levels", {}, 9, &boomerang, 2},
      {"a new active after them", {}, 10, &boomerang, 1},
      {"a new passive, nothing held", {}, 0, &damage, 1},
      {"a held active, A equal to P", {{&fireball, 0}, {&damage, 0}}, 10, &fireball, 3},
      {"a held passive, A equal to P", {{&fireball, 0}, {&damage, 0}}, 10, &damage, 3},
      {"an active while fewer actives are held", {{&damage, 0}}, 10, &boomerang, 5},
      {"a passive while fewer passives are held", {{&boomerang, 0}}, 10, &damage, 5},
      {"a passive a held base active names", {{&fireball, 0}, {&damage, 0}}, 10, &magnet, 11},
      {"the same, while fewer passives are held", {{&fireball, 0}}, 10, &magnet, 55},
      {"an evolution in the first levels, fewer actives",
       {{&fireball, 0}, {&magnet, 0}, {&damage, 0}},
       3,
       &meteor,
       2 * 5 * 7},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    AbilityHoldings h;
    for (auto [data, level] : k.holding) h.Add(*data, level);
    // RollWeights answers in the order of this list, so weights[i] belongs to available[i]. The
    // size check below must abort the test, or the loop could read past the weights.
    const std::vector<AbilityData*> available = AvailableAbilities(c.db, h);
    const std::vector<float> weights = RollWeights(c.db, h, available, k.level);
    ASSERT_EQ(weights.size(), available.size());
    // Without this flag, an entry missing from the available list would skip the weight check and
    // the case would pass.
    bool found = false;
    for (size_t i = 0; i < available.size(); ++i) {
      if (available[i] != k.entry) continue;
      found = true;
      // With only Fireball held, one active stands against no passive: Magnet gets 5 for the
      // lagging kind and 11 for being named, 55 in all. Meteor at level 3, with one active against
      // two passives, gets 2 * 5 * 7 = 70.
      EXPECT_FLOAT_EQ(weights[i], k.weight);
    }
    EXPECT_TRUE(found) << "the entry was not available";
  }
}

TEST_F(RollTest, PickRenormalisesWhatRemainsBeforeEachDraw) {
  auto& a = c.Add<FireballAbilityData>(2, true);
  auto& b = c.Add<BoomerangAbilityData>(2, true);
  auto& d = c.Add<MagnetAbilityData>(2, false);
  ScriptedDice dice;
  // [1 1 2] -> [.25 .25 .5]: 0.3 is b. [1 2] -> [1/3 2/3]: 0.3 is a. Then d.
  // Without renormalising, 0.3 against [.25 .5] would pick d second.
  dice.values = {0.3f, 0.3f, 1.0f};
  // A picked ability leaves the candidates. By the third draw only d remains with a share of 1, so
  // the draw of 1.0 tests the upper edge: it must still choose d.
  const auto picked = PickWeighted({&a, &b, &d}, {1, 1, 2}, 3, dice);
  EXPECT_EQ(Types(picked), (std::vector{AbilityType::Boomerang, AbilityType::Fireball, AbilityType::Magnet}));
  // No Range call means that all three picks came from the weights and none from the uniform
  // fallback.
  EXPECT_EQ(dice.rangeCalls, 0);
}

TEST_F(RollTest, PickFallsBackToAUniformChoiceWhenWeightsCannotChoose) {
  auto& a = c.Add<FireballAbilityData>(2, true);
  auto& b = c.Add<BoomerangAbilityData>(2, true);
  struct Case {
    const char* name;
    std::vector<float> weights;
    std::deque<float> values;
  };
  // A comparison with NaN is false, so a running sum of shares would never reach a draw. An
  // infinite total ends the same way, because infinity divided by infinity is NaN.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"all weights zero", {0, 0}, {}},
      {"a weight that is not a number", {nan, 1}, {}},
      {"an infinite weight", {std::numeric_limits<float>::infinity(), 1}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ScriptedDice dice;
    // Empty in all three cases, so any Value draw fails the test: the fallback has to be chosen
    // before a weighted draw is made.
    dice.values = k.values;
    // Index 1 of two takes Boomerang, then index 0 of the one left takes Fireball. Three cards are
    // asked for, but the pick ends when the candidates do, and the last single candidate still
    // costs a Range call.
    dice.ranges = {1, 0};
    const auto picked = PickWeighted({&a, &b}, k.weights, 3, dice);
    EXPECT_EQ(Types(picked), (std::vector{AbilityType::Boomerang, AbilityType::Fireball}));
    EXPECT_EQ(dice.rangeCalls, 2);
  }
}

TEST_F(RollTest, ARollOffersAtMostThreeDistinctCards) {
  c.Add<FireballAbilityData>(2, true);
  c.Add<BoomerangAbilityData>(2, true);
  c.Add<MagnetAbilityData>(2, false);
  c.Add<DamageAbilityData>(2, false);
  c.Add<XPAbilityData>(2, false);
  WorldDice dice;
  // Real random dice, so the rounds repeat to give a duplicate many chances to show. The size
  // check is an ASSERT because the lines after it index three cards.
  for (int round = 0; round < 50; ++round) {
    const auto cards = RollAbilities(c.db, held, 0, dice);
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_NE(cards[0], cards[1]);
    EXPECT_NE(cards[0], cards[2]);
    EXPECT_NE(cards[1], cards[2]);
  }
}

TEST_F(RollTest, CapacitiesMaximaAndWeaponsDecideWhatIsAvailable) {
  c.db.activeAbilitiesCapacity = 1;
  c.db.passiveAbilitiesCapacity = 1;
  auto& fireball = c.Add<FireballAbilityData>(3, true);
  c.Add<BoomerangAbilityData>(3, true);
  auto& magnet = c.Add<MagnetAbilityData>(3, false);
  c.Add<DamageAbilityData>(3, false);
  auto& wand = c.Add<WoodenWandWeaponAbilityData>(3, true);
  c.Add<SteelSwordWeaponAbilityData>(3, true);
  c.Add<HealEndgameAbilityData>(1, false, false, true);

  EXPECT_EQ(Types(AvailableAbilities(c.db, held)),
            (std::vector{AbilityType::Fireball, AbilityType::Boomerang, AbilityType::Magnet, AbilityType::Damage}))
      << "no weapon that is not held, no endgame reward while anything else is left";

  // Fireball at index 0 of 3 levels can still rise, while Magnet at index 2 is at its last. Each
  // fills the single slot of its kind, which shuts out Boomerang and Damage as new abilities.
  held.Add(fireball, 0);
  held.Add(magnet, 2);
  EXPECT_EQ(Types(AvailableAbilities(c.db, held)), (std::vector{AbilityType::Fireball}))
      << "both kinds full: only held ones below their last level";

  // Index 1 of 3 leaves the wand one more level. The sword stays out, since it is not held.
  held.Add(wand, 1);
  EXPECT_EQ(Types(AvailableAbilities(c.db, held)), (std::vector{AbilityType::Fireball, AbilityType::WoodenWand}))
      << "a held weapon levels up even past the active capacity";
}

TEST_F(RollTest, WhenNothingElseIsLeftTheEndgameRewardsAreOffered) {
  auto& magnet = c.Add<MagnetAbilityData>(1, false);
  c.Add<HealEndgameAbilityData>(1, false, false, true);
  c.Add<GoldEndgameAbilityData>(1, false, false, true);
  // Index 0 is the last level of a one-level ability, so Magnet drops out and only the two rewards
  // remain: two cards, not three.
  held.Add(magnet, 0);
  WorldDice dice;
  const auto cards = RollAbilities(c.db, held, 20, dice);
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_TRUE(cards[0]->IsEndgameAbility() && cards[1]->IsEndgameAbility());

  // The same exhausted state, but with no endgame reward in the catalogue, so the fallback has
  // nothing to offer either.
  Catalogue bare;
  bare.Add<MagnetAbilityData>(1, false);
  AbilityHoldings all;
  all.Add(*bare.db.GetAbility(0), 0);
  EXPECT_TRUE(RollAbilities(bare.db, all, 0, dice).empty()) << "nothing at all: no cards";
}

TEST_F(RollTest, AnEvolutionIsOfferedOnlyWhileEveryIngredientIsHeldAtItsLevel) {
  auto& fireball = c.Add<FireballAbilityData>(5, true);
  auto& magnet = c.Add<MagnetAbilityData>(5, false);
  auto& meteor = c.Add<MeteorAbilityData>(2, true, true);
  // The numbers are level indices and act as minimums: Fireball at 3 is enough, at 2 it is not.
  meteor.evolutionRequirements = {{AbilityType::Fireball, 3, true}, {AbilityType::Magnet, 1, false}};
  // The held Fireball fills this one slot, so the two offered cases also show that a full active
  // capacity does not block an evolution.
  c.db.activeAbilitiesCapacity = 1;

  struct Case {
    const char* name;
    int32_t fireballLevel, magnetLevel;  // -1: not held
    bool offered;
  };
  const Case cases[] = {
      {"nothing held", -1, -1, false},
      {"the base below its level", 2, 1, false},
      {"the passive missing", 3, -1, false},
      {"the passive below its level", 3, 0, false},
      {"both at their levels, the active slots full", 3, 1, true},
      {"both above", 4, 4, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    AbilityHoldings h;
    // A negative level skips Add altogether, which differs from holding the ability at index 0.
    if (k.fireballLevel >= 0) h.Add(fireball, k.fireballLevel);
    if (k.magnetLevel >= 0) h.Add(magnet, k.magnetLevel);
    const auto types = Types(AvailableAbilities(c.db, h));
    // Only Meteor's presence is compared, because its ingredients may be offered beside it while
    // they have levels left.
    EXPECT_EQ(std::find(types.begin(), types.end(), AbilityType::Meteor) != types.end(), k.offered);
  }

  AbilityHoldings evolved;
  evolved.Add(fireball, 4);
  evolved.Add(magnet, 1);
  evolved.Add(meteor, 0);
  evolved.RemoveByEvolution(AbilityType::Fireball);
  const auto types = Types(AvailableAbilities(c.db, evolved));
  EXPECT_EQ(std::find(types.begin(), types.end(), AbilityType::Fireball), types.end())
      << "an ingredient an evolution took is not offered again in this scene";
}

TEST_F(RollTest, HasEvolutionNamesTheOtherIngredient) {
  auto& meteor = c.Add<MeteorAbilityData>(1, true, true);
  meteor.evolutionRequirements = {{AbilityType::Fireball, 0, true}, {AbilityType::Magnet, 0, false}};
  AbilityType other{};
  EXPECT_TRUE(HasEvolution(c.db, AbilityType::Magnet, other));
  EXPECT_EQ(other, AbilityType::Fireball);
  EXPECT_TRUE(HasEvolution(c.db, AbilityType::Fireball, other));
  EXPECT_EQ(other, AbilityType::Magnet);
  EXPECT_FALSE(HasEvolution(c.db, AbilityType::Damage, other));
  // On no match the out parameter is still written: it held Magnet from the call before and now
  // holds the type that was asked about.
  EXPECT_EQ(other, AbilityType::Damage);
}

TEST_F(RollTest, TheWeaponChoiceOffersUpToThreeBaseWeapons) {
  c.Add<WoodenWandWeaponAbilityData>(1, true);
  c.Add<ScepterWeaponAbilityData>(1, true, true);
  c.Add<SteelSwordWeaponAbilityData>(1, true);
  c.Add<MagnetAbilityData>(1, false);
  ScriptedDice dice;
  // The Scepter is an evolution and Magnet no weapon, which leaves the wand and the sword. Index 1
  // takes the sword, then index 0 the wand. With no scripted values, a weighted draw would fail
  // the test.
  dice.ranges = {1, 0};
  EXPECT_EQ(Types(RollWeaponChoice(c.db, dice)), (std::vector{AbilityType::SteelSword, AbilityType::WoodenWand}));
  Catalogue none;
  none.Add<MagnetAbilityData>(1, false);
  EXPECT_TRUE(RollWeaponChoice(none.db, dice).empty());
}

TEST_F(RollTest, AChestsTierFollowsTheLevelsLeft) {
  struct Case {
    const char* name;
    // The number of levels left caps the tier: five rewards need five levels and three need three,
    // and a draw for a tier out of reach is not made at all.
    int32_t levels;  // of the one ability, not held
    std::deque<float> values;
    int32_t tier;
  };
  const Case cases[] = {
      {"two levels: tier 0, no draw", 2, {}, 0},
      {"four levels: only the draw for three", 4, {0.1f}, 1},
      {"four levels, the draw for three missed", 4, {0.9f}, 0},
      {"five levels: five first", 5, {0.05f}, 2},
      {"five levels: then three", 5, {0.5f, 0.1f}, 1},
      {"five levels: then one", 5, {0.5f, 0.9f}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Catalogue one;
    one.Add<MagnetAbilityData>(k.levels, false);
    AbilityHoldings none;
    ScriptedDice dice;
    dice.values = k.values;
    // The first chance is for five rewards, the second for three. With five levels, 0.05 is under
    // 0.1 and gives tier 2; 0.5 misses, then 0.1 is under 0.3 and gives tier 1; 0.5 and 0.9 miss
    // both and leave tier 0.
    const ChestContents chest = RollChest(one.db, none, {0.1f, 0.3f}, dice);
    EXPECT_EQ(chest.tierId, k.tier);
    EXPECT_EQ(static_cast<int32_t>(chest.selected.size()), ChestRewardCount(k.tier))
        << "one ability may be named again: one more level each time";
    // A leftover value would mean a skipped draw. Together with the failure on an unscripted draw,
    // this fixes the exact number of draws for each case.
    EXPECT_TRUE(dice.values.empty());
  }
}

TEST_F(RollTest, AChestThatRunsShortStepsDownAndCountsANewAbilityOnce) {
  // Five levels left in all, but the passive slots fill after the first new
  // passive: the other one leaves the table, and four rewards make tier 1.
  c.db.passiveAbilitiesCapacity = 1;
  c.Add<MagnetAbilityData>(4, false);  // 4 levels left, new
  c.Add<DamageAbilityData>(1, false);  // 1 level left, new
  ScriptedDice dice;
  dice.values = {0.0f};  // five rewards
  // The first 0 takes Magnet as new and fills the only passive slot, so Damage goes. Magnet's
  // other three levels make four rewards, and the fifth finds nothing. Four is not a tier size, so
  // the chest drops to three.
  dice.ranges = {0, 0, 0, 0, 0};
  const ChestContents chest = RollChest(c.db, held, {1.0f, 1.0f}, dice);
  EXPECT_EQ(chest.tierId, 1);
  EXPECT_EQ(Types(chest.selected), (std::vector{AbilityType::Magnet, AbilityType::Magnet, AbilityType::Magnet}));
}

TEST_F(RollTest, AChestWithNothingAvailableSelectsNothing) {
  auto& magnet = c.Add<MagnetAbilityData>(1, false);
  held.Add(magnet, 0);
  ScriptedDice dice;
  // Both chances are certain, yet nothing is scripted: an empty table must end the roll before any
  // Value draw.
  const ChestContents chest = RollChest(c.db, held, {1.0f, 1.0f}, dice);
  EXPECT_TRUE(chest.selected.empty());
  EXPECT_TRUE(chest.available.empty());
}

}  // namespace
