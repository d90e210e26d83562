// The shipped drops: the game scene's drop manager template, its database and
// every kind's template, collected in a world the way a run collects them.
#include <vector>

#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "game/core/GameController.h"
#include "game/player/ExperienceManager.h"
#include "game/save/CurrencySave.h"
#include "game/save/SaveManager.h"
#include "tests/fixtures/DropsWorld.h"
#include "tests/fixtures/TempFolder.h"

namespace {

using Brannoch::DropType;

class ShippedDropsTest : public Testing::DropsHeroWorldTest {
 protected:
  ShippedDropsTest() {
    // The root must be set before LoadTemplate, which is given a path relative to it.
    world->SetContentRoot(BRANNOCH_CONTENT_DIR);
    Engine::GameObject* original = world->Assets().LoadTemplate("templates/drops/drop_manager.json");
    if (original != nullptr) drops = world->Instantiate(*original)->GetComponent<Brannoch::DropManager>();
  }
  // Stays null when the template fails to load, so each test asserts it before use.
  Brannoch::DropManager* drops = nullptr;
};

TEST_F(ShippedDropsTest, EveryKindIsPooledAndCollectedWithItsOwnKindOfEffect) {
  ASSERT_NE(drops, nullptr);
  drops->Init();
  EXPECT_EQ(logs.CountLevel(Engine::LogLevel::Error), 0);
  EXPECT_EQ(logs.CountLevel(Engine::LogLevel::Warning), 0);
  // A gold multiplier of 1 leaves the coin's pay unscaled, and a damage of 3 is the figure the
  // bomb's blow is compared with below.
  player->SetStats(MAGNET_RADIUS, 1.0f, 3.0f);
  struct Case {
    DropType type;
    // At most one effect flag is set per row, since a kind must not trigger another's effect. The
    // magnet has none: nothing else lies on the ground for it to pull.
    bool experience, gold, heal, bomb, chest, affectedByMagnet;
  };
  const Case cases[] = {
      {DropType::SmallGem, true, false, false, false, false, true},
      {DropType::MediumGem, true, false, false, false, false, true},
      {DropType::BigGem, true, false, false, false, false, true},
      {DropType::LargeGem, true, false, false, false, false, true},
      {DropType::Coin, false, true, false, false, false, true},
      {DropType::Food, false, false, true, false, false, false},
      {DropType::Bomb, false, false, false, true, false, false},
      {DropType::Chest, false, false, false, false, true, false},
      {DropType::Magnet, false, false, false, false, false, false},
  };
  // Carries one gem's experience to the next gem row, so those rows must stay in rising order of
  // worth. Starting at 0 also requires the smallest gem to give something.
  float previousGemXP = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Brannoch::DropTypeName(c.type)));
    effects = {};
    ASSERT_NE(drops->PoolOf(c.type), nullptr);
    // The size comes from the shipped template and not from the fixture's constant, so a change to
    // the content does not break this check.
    EXPECT_EQ(drops->PoolOf(c.type)->Count(), static_cast<size_t>(drops->poolStartingSize + 1));
    // The squared distance is 0.5, inside the radius. Kinds that ignore a magnet are still
    // collected here, because affectedByMagnet does not limit the radius test.
    Brannoch::DropBehavior* drop = drops->Drop(c.type, Engine::Vec3{0.5f, 0.5f, 0.0f});
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->GetDropData()->affectedByMagnet, c.affectedByMagnet);
    EXPECT_NE(drop->PickUpSoundHash(), 0) << "every pick-up is heard";
    Step();
    StepUntilLanded();
    // This asserts instead of expecting, because the next lines read element 0 and would run past
    // an empty list.
    ASSERT_EQ(effects.experience.size(), c.experience ? 1u : 0u);
    if (c.experience) {
      EXPECT_GT(effects.experience[0], previousGemXP) << "each gem size is worth more than the one before";
      previousGemXP = effects.experience[0];
    }
    ASSERT_EQ(effects.deposits.size(), c.gold ? 1u : 0u);
    if (c.gold) {
      EXPECT_GT(effects.deposits[0], 0);
    }
    ASSERT_EQ(effects.heals.size(), c.heal ? 1u : 0u);
    if (c.heal) {
      EXPECT_GT(effects.heals[0], 0.0f);
    }
    ASSERT_EQ(effects.enemyDamage.size(), c.bomb ? 1u : 0u);
    if (c.bomb) {
      EXPECT_GT(effects.enemyDamage[0], 3.0f) << "a multiple of the hero's damage";
    }
    EXPECT_EQ(effects.chests, c.chest ? 1 : 0);
    EXPECT_FALSE(drop->GetGameObject().ActiveSelf());
  }
  EXPECT_EQ(logs.CountLevel(Engine::LogLevel::Error), 0);
}

TEST_F(ShippedDropsTest, WithoutAStandInAGemReachesTheRunsExperienceManager) {
  ASSERT_NE(drops, nullptr);
  world->Services().Unregister<Brannoch::IPickUpEffects>(effects);
  Brannoch::ExperienceData table;
  table.levels = {{1.0f, 1000}};
  table.ApplyAuthoringRule();
  auto* experience = Make("Experience Manager")->AddComponent<Brannoch::ExperienceManager>();
  experience->experienceData = Engine::AssetRef<Brannoch::ExperienceData>("player/test_experience.json", &table);
  experience->Init(nullptr);
  drops->Init();
  Step();
  const float before = experience->XP();
  drops->Drop(DropType::SmallGem, Engine::Vec3{0.5f, 0.0f, 0.0f});
  Step();
  StepUntilLanded();
  EXPECT_GT(experience->XP(), before);
  // One small gem must not fill the test table's level, so the gain shows as XP within level 0.
  EXPECT_EQ(experience->Level(), 0);
  world->Services().Register<Brannoch::IPickUpEffects>(effects);  // the fixture unregisters it
}

TEST_F(ShippedDropsTest, WithoutAStandInCoinsGoIntoThisRunsGoldTimesTheMultiplier) {
  ASSERT_NE(drops, nullptr);
  Testing::TempFolder dataFolder;
  Engine::Storage::SetPersistentDataPath(dataFolder.Path());
  // The path is set and the default store renewed before the save manager is added, so that its
  // saves go to the temporary folder and not to data left by another test.
  Engine::PreferenceStore::ResetDefault();
  Make("Save Manager")->AddComponent<Brannoch::Save::SaveManager>();
  world->Services().Unregister<Brannoch::IPickUpEffects>(effects);
  // The carried fraction is static and outlives a test. A leftover from an earlier coin could add
  // one gold to the exact amount expected below.
  Brannoch::Drop::CoinDropBehavior::ResetLeftoverDifference();
  player->SetStats(MAGNET_RADIUS, 2.0f, 1.0f);
  drops->Init();
  Step();
  Brannoch::Save::CurrencySave* tempGold = Brannoch::GameController::TempGold();
  ASSERT_NE(tempGold, nullptr);
  const int32_t before = tempGold->Amount();
  // The cast relies on the Coin kind's template carrying a CoinDropBehavior. The drop is kept so
  // that the expected gold follows the shipped amount.
  auto* coin = static_cast<Brannoch::Drop::CoinDropBehavior*>(drops->Drop(DropType::Coin, Engine::Vec3{0.5f, 0, 0}));
  ASSERT_NE(coin, nullptr);
  Step();
  StepUntilLanded();
  // The multiplier of 2 is a whole number, so no fraction is held back and the run's gold grows by
  // exactly twice the coin's amount.
  EXPECT_EQ(tempGold->Amount(), before + 2 * coin->amount);
  ASSERT_NE(Brannoch::GameController::Gold(), nullptr);
  EXPECT_EQ(Brannoch::GameController::Gold()->Amount(), 0) << "banked only when the run ends";
  world.reset();  // the save manager goes before its data folder does
  Engine::Storage::SetPersistentDataPath("");
  // Renewed a second time so that later tests do not inherit a store made for this test's
  // temporary folder.
  Engine::PreferenceStore::ResetDefault();
}

}  // namespace
