// What each drop kind does when it is collected, the magnet's pull (also when
// it lands while the radius job runs), the coin's carried fraction, the drop
// cooldown, and the authoring mistakes the manager reports.
#include <fstream>
#include <vector>

#include "engine/content/ContentCheck.h"
#include "engine/core/StringHash.h"
#include "engine/render/ParticleSystem.h"
#include "tests/fixtures/DropsWorld.h"
#include "tests/fixtures/TempFolder.h"

namespace {

using Brannoch::DropType;
using Brannoch::Drop::CoinDropBehavior;

// The effect tests need filled pools from their first line, unlike the setup tests further down,
// which call Init themselves.
class DropEffectsTest : public Testing::DropsWorldTest {
 protected:
  void SetUp() override { drops->Init(); }
};

// Whole lists are compared, so each row fixes the size of an effect, how often it was applied, and
// that the other kinds of effect stayed empty.
TEST_F(DropEffectsTest, EachKindAppliesItsOwnEffectOnce) {
  struct Case {
    const char* what;
    DropType type;
    std::vector<float> experience;
    std::vector<int32_t> deposits;
    std::vector<float> heals;
    std::vector<float> enemyDamage;
    int chests;
  };
  // The hero: gold multiplier 1.5, damage 7.
  const Case cases[] = {
      {"small gem: its experience, raw", DropType::SmallGem, {1.0f}, {}, {}, {}, 0},
      {"big gem", DropType::BigGem, {25.0f}, {}, {}, {}, 0},
      {"coin of 2 at 1.5: 3 gold", DropType::Coin, {}, {3}, {}, {}, 0},
      {"food heals its hp", DropType::Food, {}, {}, {30.0f}, {}, 0},
      {"bomb: 100 x the hero's damage to every enemy", DropType::Bomb, {}, {}, {}, {700.0f}, 0},
      {"chest opens the chest reward", DropType::Chest, {}, {}, {}, {}, 1},
      {"magnet alone pulls nothing else and has no effect of its own", DropType::Magnet, {}, {}, {}, {}, 0},
  };
  // The multiplier of 1.5 must reach only the coin, 2 x 1.5 = 3. A small gem still gives 1 and not
  // 1.5. The bomb's 700 comes from the damage of 7.
  player->SetStats(MAGNET_RADIUS, 1.5f, 7.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    effects = {};
    // The fraction is shared by all coins, so it is cleared to keep each row independent of those
    // before it.
    CoinDropBehavior::ResetLeftoverDifference();
    Brannoch::DropBehavior* drop = DropAt(c.type, 0.0f, 1.0f);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->GetDropType(), c.type);
    Step();
    StepUntilLanded();
    EXPECT_EQ(effects.experience, c.experience);
    EXPECT_EQ(effects.deposits, c.deposits);
    EXPECT_EQ(effects.heals, c.heals);
    EXPECT_EQ(effects.enemyDamage, c.enemyDamage);
    EXPECT_EQ(effects.chests, c.chests);
    EXPECT_FALSE(drop->GetGameObject().ActiveSelf()) << "back in its pool";
  }
}

TEST_F(DropEffectsTest, ACoinsFractionCarriesOverToTheNextCoin) {
  struct Case {
    const char* what;
    int32_t amount;
    float multiplier;
    // Gives the expected pay of each call in turn, and its length also sets how many calls the
    // loop makes.
    std::vector<int32_t> deposits;
  };
  // At 1.5 the first coin pays 1 and keeps 0.5, and the second has 2.0, pays 2 and keeps nothing.
  // At 3 x 1.1 the sums are 3.3, 3.6, 3.9 and 4.2, so the fourth pays 4. Two billion times 10
  // exceeds the 32-bit range and is held at its maximum.
  const Case cases[] = {
      {"1 at 1.5 pays 1, 2, 1, 2", 1, 1.5f, {1, 2, 1, 2}},
      {"1 at 1.0 pays 1 each", 1, 1.0f, {1, 1, 1}},
      {"1 at 0.25 pays a coin every fourth", 1, 0.25f, {0, 0, 0, 1, 0}},
      {"3 at 1.1 pays 3, 3, 3, 4 (0.3 carried each time)", 3, 1.1f, {3, 3, 3, 4}},
      {"a negative multiplier pays nothing and keeps the fraction", 5, -2.0f, {0, 0}},
      {"an undefined multiplier pays nothing", 5, std::nanf(""), {0}},
      {"a fortune is capped, never wrapped", 2'000'000'000, 10.0f, {2'147'483'647}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CoinDropBehavior::ResetLeftoverDifference();
    std::vector<int32_t> paid;
    for (size_t i = 0; i < c.deposits.size(); ++i)
      paid.push_back(CoinDropBehavior::ConvertToDeposit(c.amount, c.multiplier));
    EXPECT_EQ(paid, c.deposits);
    // The fraction must stay from 0 up to but not including 1, even after the negative, undefined
    // and capped rows. A NaN fails both comparisons, so these lines also show that an undefined
    // multiplier does not spoil later coins.
    EXPECT_GE(CoinDropBehavior::LeftoverDifference(), 0.0f);
    EXPECT_LT(CoinDropBehavior::LeftoverDifference(), 1.0f);
  }
}

TEST_F(DropEffectsTest, CoinsCollectedInTheWorldCarryTheHalfBetweenThem) {
  player->SetStats(MAGNET_RADIUS, 1.5f, 1.0f);
  for (int i = 0; i < 4; ++i) {
    Brannoch::DropBehavior* coin = DropAt(DropType::Coin, 0.5f, 0.0f);
    // The amount is set on the placed coin, before the frame that takes it up. Each coin lands
    // before the next is dropped, which fixes the order: 1.5 pays 1, then 1.5 + 0.5 pays 2, and so
    // on.
    static_cast<CoinDropBehavior*>(coin)->amount = 1;
    Step();
    StepUntilLanded();
  }
  EXPECT_EQ(effects.deposits, (std::vector<int32_t>{1, 2, 1, 2}));
}

TEST_F(DropEffectsTest, AMagnetPullsEveryMagnetDropWhereverItLiesAndLeavesTheRest) {
  DropAt(DropType::SmallGem, 30.0f, 0.0f);
  DropAt(DropType::BigGem, -20.0f, 15.0f);
  DropAt(DropType::Coin, 0.0f, -40.0f);
  Brannoch::DropBehavior* food = DropAt(DropType::Food, 25.0f, 25.0f);
  Brannoch::DropBehavior* chest = DropAt(DropType::Chest, -25.0f, -25.0f);
  // This is the one drop within the hero's radius. The others lie 25 units or more away, so
  // anything else collected must have come through the magnet.
  DropAt(DropType::Magnet, 1.0f, 0.0f);
  Step();
  // Two flights run one after the other, the magnet's own and then those of the drops it pulls. At
  // 0.25 s each, both fit in a second.
  StepSeconds(1.0f);
  EXPECT_EQ(effects.experience.size(), 2u);
  EXPECT_EQ(effects.deposits.size(), 1u);
  EXPECT_TRUE(effects.heals.empty());
  EXPECT_EQ(effects.chests, 0);
  // The food and the chest remain, because a magnet passes over kinds that are not marked as
  // affected by it.
  EXPECT_EQ(drops->LyingCount(), 2u);
  EXPECT_FALSE(food->IsFlying());
  EXPECT_FALSE(chest->IsFlying());
}

TEST_F(DropEffectsTest, AMagnetLandingWhileTheJobRunsCollectsInsteadOfTheRadiusAndOnlyThatFrame) {
  // The far chest keeps the radius job running in every frame, so the
  // magnet lands while the job runs and its pull is done after the job.
  Brannoch::DropBehavior* chest = DropAt(DropType::Chest, 20.0f, 0.0f);
  DropAt(DropType::SmallGem, 0.0f, 30.0f);
  DropAt(DropType::Magnet, 1.0f, 0.0f);
  Step();
  // The magnet is already in flight and no longer counted, which leaves the chest and the gem. The
  // loop below ends when the pull lowers this number.
  ASSERT_EQ(drops->LyingCount(), 2u);
  while (effects.experience.empty() && drops->LyingCount() == 2u) Step();
  EXPECT_EQ(drops->LyingCount(), 1u) << "the gem was pulled";
  // The pull only starts the gem's flight, so its experience arrives about a quarter of a second
  // later.
  StepSeconds(0.5f);
  EXPECT_EQ(effects.experience.size(), 1u);
  // The pull is over: a gem dropped far away now stays, and food dropped
  // within the radius is collected by the radius again.
  Brannoch::DropBehavior* farGem = DropAt(DropType::SmallGem, 0.0f, -30.0f);
  // Food ignores a magnet, so it is collected here only if the radius test is back in charge.
  Brannoch::DropBehavior* nearFood = DropAt(DropType::Food, 0.0f, 1.0f);
  Step();
  StepUntilLanded();
  EXPECT_FALSE(farGem->IsFlying());
  EXPECT_EQ(effects.experience.size(), 1u);
  EXPECT_EQ(effects.heals.size(), 1u);
  EXPECT_FALSE(nearFood->GetGameObject().ActiveSelf());
  EXPECT_FALSE(chest->IsFlying());
}

TEST_F(DropEffectsTest, TenDeathsInOneFrameWithAFoodCooldownLeaveOneFood) {
  StepSeconds(31.0f);  // past the first cooldown since the run began
  int placed = 0;
  for (int i = 0; i < 10; ++i) {
    // The cooldown is asked again for each death, so the food placed for the first must already
    // hold back the other nine within the same frame.
    if (drops->CheckDropCooldown(DropType::Food)) {
      // From x = 10 onwards the food is out of the hero's reach, so it stays on the ground and no
      // pick-up interferes.
      DropAt(DropType::Food, 10.0f + static_cast<float>(i), 0.0f);
      ++placed;
    }
  }
  EXPECT_EQ(placed, 1);
  // Food is still refused 29 s after it was placed and allowed at 30.5 s, which brackets a
  // cooldown of 30 s.
  StepSeconds(29.0f);
  EXPECT_FALSE(drops->CheckDropCooldown(DropType::Food));
  StepSeconds(1.5f);
  EXPECT_TRUE(drops->CheckDropCooldown(DropType::Food));
  EXPECT_TRUE(drops->CheckDropCooldown(DropType::SmallGem)) << "no cooldown";
  // A forced drop ignores the cooldown.
  EXPECT_NE(DropAt(DropType::Food, 12.0f, 0.0f), nullptr);
  EXPECT_NE(DropAt(DropType::Food, 13.0f, 0.0f), nullptr);
}

TEST_F(DropEffectsTest, AKindMissingFromTheDatabaseIsReportedOnceAndSkipped) {
  EXPECT_EQ(DropAt(DropType::Npc_Stage3, 0.0f, 0.0f), nullptr);
  EXPECT_EQ(DropAt(DropType::Npc_Stage3, 0.0f, 0.0f), nullptr);
  EXPECT_FALSE(drops->CheckDropCooldown(DropType::Npc_Stage3));
  // Two drops and a cooldown check asked for this kind, yet it is reported once.
  EXPECT_EQ(logs.Count("drops.unknown_kind"), 1);
  EXPECT_TRUE(logs.Contains("Npc_Stage3"));
  // A value cast from a bare number takes the same path: null comes back, and it gets a report of
  // its own, separate from the one for Npc_Stage3.
  EXPECT_EQ(DropAt(static_cast<DropType>(77), 0.0f, 0.0f), nullptr);
  EXPECT_EQ(logs.Count("drops.unknown_kind"), 2);
  EXPECT_EQ(drops->LyingCount(), 0u);
}

TEST_F(DropEffectsTest, APickUpBurstsItsParticleWhereTheDropLandedAndPutsItAwayAfterItsDelay) {
  Engine::GameObject* sparkle = Make("Sparkle");
  // The sparkle serves as a template. Kept inactive, it stays out of the search for active
  // particles below, so what is found there must be a copy.
  sparkle->SetActive(false);
  sparkle->AddComponent<Engine::ParticleSystem>()->playOnAwake = false;
  Engine::GameObject* gemPrefab = database.gems[0].prefab.Get();
  auto* gemTemplate = gemPrefab->GetComponent<Brannoch::GemBehavior>();
  gemTemplate->pickUpParticle = sparkle;
  gemTemplate->particleDisableDelay = 0.5f;
  gemTemplate->pickUpSoundName = "Gem Pick Up";
  // The pool was filled at Init from the template as it was then; a fresh
  // manager sees the particle.
  Engine::Destroy(&drops->GetGameObject());
  // The old manager gets a frame to go before the new one is made, so the two do not run side by
  // side.
  Step();
  // The fixture's pointer is replaced, so the calls and checks below work with the new manager.
  drops = Make("Drops 2")->AddComponent<Brannoch::DropManager>();
  drops->database = Engine::AssetRef<Brannoch::DropDatabase>("test/drop_database.json", &database);
  drops->poolStartingSize = POOL_SIZE;
  drops->Init();

  Brannoch::DropBehavior* gem = DropAt(DropType::SmallGem, 1.0f, 0.0f);
  EXPECT_EQ(gem->PickUpSoundHash(), Engine::StringHash("Gem Pick Up"));
  Step();
  StepUntilLanded();
  ASSERT_EQ(effects.experience.size(), 1u);
  std::vector<Engine::ParticleSystem*> playing;
  // The scene's root objects are searched for the burst. Copies resting in a pool are inactive and
  // are skipped.
  for (Engine::GameObject* object : world->ActiveScene()->Roots()) {
    auto* particle = object->GetComponent<Engine::ParticleSystem>();
    if (particle != nullptr && object->ActiveSelf()) playing.push_back(particle);
  }
  ASSERT_EQ(playing.size(), 1u) << "one burst, from the kind's pool";
  // The burst belongs where the gem landed, on the hero, and not at (1, 0) where it had lain.
  EXPECT_EQ(playing[0]->GetTransform().Position().XY(), Brannoch::PlayerBehavior::CenterPosition());
  StepSeconds(0.5f);
  EXPECT_FALSE(playing[0]->GetGameObject().ActiveSelf()) << "back in its pool after the delay";
}

// Has no SetUp, so each test can change the database or ask for a drop before it calls Init.
class DropManagerSetupTest : public Testing::DropsWorldTest {};

TEST_F(DropManagerSetupTest, PoolsAreNamedAfterTheKindAndMadeOnceAtInit) {
  EXPECT_EQ(DropAt(DropType::SmallGem, 0.0f, 0.0f), nullptr) << "before Init";
  EXPECT_EQ(logs.Count("drops.not_initialized"), 1);
  drops->Init();
  drops->Init();
  ASSERT_NE(drops->PoolOf(DropType::Coin), nullptr);
  EXPECT_EQ(drops->PoolOf(DropType::Coin)->Name(), "Drop_Coin");
  EXPECT_EQ(drops->PoolOf(DropType::SmallGem)->Name(), "Drop_SmallGem");
  // Adding to the existing pools, or making new ones, on a second call would leave spare clones in
  // the world for the rest of the run.
  EXPECT_EQ(drops->PoolOf(DropType::Coin)->Count(), static_cast<size_t>(POOL_SIZE + 1)) << "a second Init adds nothing";
  EXPECT_EQ(Brannoch::DropManager::Instance(), drops);
}

TEST_F(DropManagerSetupTest, ABrokenDatabaseEntryIsReportedAndTheRestWork) {
  // The first entry of a kind wins. This one also has no prefab but counts only as a duplicate,
  // which is why drops.no_prefab stays at 1, for the QuestScroll entry below.
  database.gems.push_back({.dropType = DropType::SmallGem, .prefab = nullptr});  // a second entry: ignored
  database.gems.push_back({.dropType = DropType::QuestScroll, .prefab = nullptr});
  drops->Init();
  EXPECT_EQ(logs.Count("drops.duplicate_kind"), 1);
  EXPECT_EQ(logs.Count("drops.no_prefab"), 1);
  EXPECT_EQ(DropAt(DropType::QuestScroll, 0.0f, 0.0f), nullptr);
  EXPECT_NE(DropAt(DropType::SmallGem, 0.0f, 0.0f), nullptr);
}

TEST_F(DropManagerSetupTest, WithoutADatabaseTheRunGoesOnWithoutDrops) {
  drops->database = {};
  drops->Init();
  EXPECT_EQ(logs.Count("drops.no_database"), 1);
  EXPECT_EQ(DropAt(DropType::SmallGem, 0.0f, 0.0f), nullptr);
  // A few frames are stepped to show that the manager's regular work also copes with having no
  // pools.
  Step(3);
}

TEST(DropDatabaseContent, TheContentCheckNamesASecondEntryOfAKind) {
  // The types must be registered before the check can match the file's "DropDatabase" kind to its
  // fields.
  Testing::RegisterAllTypesOnce();
  Testing::TempFolder content;
  // Opening a stream for writing does not create missing folders, so the folder has to exist
  // first.
  std::filesystem::create_directories(content.File("drops"));
  // The stream is a temporary that closes at the end of the statement, so the whole text is on
  // disk before CheckContent reads it.
  std::ofstream(content.File("drops/drop_database.json")) << R"({"kind": "DropDatabase", "gems": [
           {"dropType": "Coin", "dropCooldown": 1},
           {"dropType": "Food"},
           {"dropType": 40, "affectedByMagnet": true}]})";
  const Engine::ContentCheckResult result = Engine::CheckContent(content.Path());
  ASSERT_EQ(result.problems.size(), 1u);
  // The third entry gives its kind as the number 40 and the first as "Coin". Reporting index 2
  // under the name Coin shows that kinds are compared after reading and not as text.
  EXPECT_EQ(result.problems[0].location, "/gems/2/dropType");
  EXPECT_NE(result.problems[0].message.find("Coin"), std::string::npos) << result.problems[0].message;
}

}  // namespace
