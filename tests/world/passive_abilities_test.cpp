// The passive abilities on a live player: each stat ability sets its stat
// from its level and gives it back on Clear; pierce adds up, also for a
// behaviour created at a saved level; regeneration heals at once and then
// on its cooldown in game time; the endgame rewards act each time a level
// is applied; a behaviour that is gone hears no more level-ups.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Time.h"
#include "game/abilities/AbilitiesDatabase.h"
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/passive/EndgameAbilities.h"
#include "game/abilities/passive/PassiveStatAbilities.h"
#include "game/abilities/passive/RestoreHPAbilityBehavior.h"
#include "game/core/GameController.h"
#include "game/save/CurrencySave.h"
#include "game/save/SaveManager.h"
#include "tests/fixtures/PlayerKit.h"
#include "tests/fixtures/TempFolder.h"

namespace {

using namespace Brannoch;
using namespace Brannoch::Abilities;

class PassiveAbilitiesTest : public Testing::PlayerWorldTest {
 protected:
  // The data path is moved to the temporary folder before the default preference store is reset,
  // so the store used from here on belongs to this test. The folder is a member and therefore
  // exists before this body runs.
  PassiveAbilitiesTest() {
    Engine::Storage::SetPersistentDataPath(folder.Path());
    Engine::PreferenceStore::ResetDefault();
  }
  // The order matters. The world goes while the data path still points at the temporary folder, so
  // anything its objects write on the way out lands there. The folder itself is removed only after
  // this body, when the members are destroyed. Time scale and data path are global, so they are
  // put back for the next test.
  ~PassiveAbilitiesTest() override {
    Engine::Time::SetTimeScale(1.0f);
    world.reset();
    Engine::Storage::SetPersistentDataPath("");
    Engine::PreferenceStore::ResetDefault();
  }

  // Gives the behaviour an object of its own and starts it at the level asked for, as picking up
  // or resuming an ability does. The caller owns the data; later level-ups reach the behaviour
  // through that data and not through a call on the behaviour.
  template <class B>
  B* Acquire(AbilityData& data, int32_t level) {
    auto* behaviour = Make("Ability")->AddComponent<B>();
    behaviour->Init(&data, level);
    return behaviour;
  }

  Testing::TempFolder folder;
};

TEST_F(PassiveAbilitiesTest, EachStatAbilitySetsItsStatAndGivesItBackOnClear) {
  // These two factors stay in force for the whole test, so the damage and armour rows must show
  // them before, during and after the ability.
  upgrades.bought = {{UpgradeType::Damage, 1.2f}, {UpgradeType::Armor, 0.9f}};
  PlayerBehavior* player = MakePlayer([](PlayerBehavior& p) {
    p.speed = 2;
    p.defaultMagnetRadius = 1;
    p.initialDamageReductionPercent = 5;
  });
  // Each data asset lives as long as the test, as the catalogue's do in a run.
  MagnetAbilityData magnet;
  MoveSpeedAbilityData shoes;
  DamageAbilityData might;
  MaxHPAbilityData vitality;
  XPAbilityData wisdom;
  CooldownAbilityData haste;
  DamageReductionAbilityData armor;
  ProjectileSpeedAbilityData flight;
  SizeAbilityData amplifier;
  DurationAbilityData persistence;
  GoldAbilityData greed;
  magnet.levels.resize(2), magnet.levels[0].radiusMultiplier = 2, magnet.levels[1].radiusMultiplier = 3;
  shoes.levels.resize(2), shoes.levels[0].speedMultiplier = 1.5f, shoes.levels[1].speedMultiplier = 2;
  might.levels.resize(2), might.levels[0].damageMultiplier = 1.5f, might.levels[1].damageMultiplier = 2;
  vitality.levels.resize(2), vitality.levels[0].maxHPMultiplier = 1.5f, vitality.levels[1].maxHPMultiplier = 2;
  wisdom.levels.resize(2), wisdom.levels[0].xpMultiplier = 1.25f, wisdom.levels[1].xpMultiplier = 1.5f;
  haste.levels.resize(2), haste.levels[0].cooldownMultiplier = 0.8f, haste.levels[1].cooldownMultiplier = 0.5f;
  armor.levels.resize(2), armor.levels[0].damageReductionPercent = 10, armor.levels[1].damageReductionPercent = 25;
  flight.levels.resize(2), flight.levels[0].projectileSpeedMultiplier = 1.2f,
                           flight.levels[1].projectileSpeedMultiplier = 1.5f;
  amplifier.levels.resize(2), amplifier.levels[0].sizeMultiplier = 1.3f, amplifier.levels[1].sizeMultiplier = 1.6f;
  persistence.levels.resize(2), persistence.levels[0].durationMultiplier = 1.1f,
                                persistence.levels[1].durationMultiplier = 1.4f;
  greed.levels.resize(2), greed.levels[0].goldMultiplier = 1.25f, greed.levels[1].goldMultiplier = 2;

  // The rows hold functions so that an ability is created only when its row's turn comes, and the
  // stat is read afresh at each step instead of being captured once.
  struct Case {
    const char* name;
    AbilityData* data;
    std::function<IAbilityBehavior*()> acquire;
    std::function<float()> stat;
    float first, second, neutral;
  };
  // The figures come from the base values above. The magnet gives (1 x 2) squared = 4, then (1 x
  // 3) squared = 9. Shoes give 2 x 1.5 = 3. Damage is 10 x 1.2 = 12 before and 12 x 1.5 = 18
  // after. Armour adds percentages first and multiplies by the upgrade last: 5 + 10 = 15 percent
  // off leaves 0.85, times 0.9 is 0.765.
  const Case cases[] = {
      {"magnet: the squared radius", &magnet, [&] { return Acquire<MagnetAbilityBehavior>(magnet, 0); },
       [&] { return player->MagnetRadiusSqr(); }, 4, 9, 1},
      {"shoes", &shoes, [&] { return Acquire<SportShoesAbilityBehavior>(shoes, 0); }, [&] { return player->Speed(); },
       3, 4, 2},
      {"might, with the damage upgrade", &might, [&] { return Acquire<DamageAbilityBehavior>(might, 0); },
       [&] { return player->Damage(); }, 18, 24, 12},
      {"vitality", &vitality, [&] { return Acquire<MaxHPAbilityBehavior>(vitality, 0); },
       [&] { return player->Healthbar()->MaxHP(); }, 150, 200, 100},
      {"wisdom", &wisdom, [&] { return Acquire<XPAbilityBehavior>(wisdom, 0); }, [&] { return player->XPMultiplier(); },
       1.25f, 1.5f, 1},
      {"haste", &haste, [&] { return Acquire<CooldownAbilityBehavior>(haste, 0); },
       [&] { return player->CooldownMultiplier(); }, 0.8f, 0.5f, 1},
      {"armor: 5 of the player's own, then the upgrade's 0.9", &armor,
       [&] { return Acquire<DamageReductionAbilityBehavior>(armor, 0); },
       [&] { return player->DamageReductionMultiplier(); }, 0.85f * 0.9f, 0.70f * 0.9f, 0.95f * 0.9f},
      {"swift flight", &flight, [&] { return Acquire<ProjectileSpeedAbilityBehavior>(flight, 0); },
       [&] { return player->ProjectileSpeedMultiplier(); }, 1.2f, 1.5f, 1},
      {"amplifier", &amplifier, [&] { return Acquire<SizeAbilityBehavior>(amplifier, 0); },
       [&] { return player->SizeMultiplier(); }, 1.3f, 1.6f, 1},
      {"persistence", &persistence, [&] { return Acquire<DurationAbilityBehavior>(persistence, 0); },
       [&] { return player->DurationMultiplier(); }, 1.1f, 1.4f, 1},
      {"greed", &greed, [&] { return Acquire<GoldAbilityBehavior>(greed, 0); },
       [&] { return player->GoldMultiplier(); }, 1.25f, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(c.stat(), c.neutral) << "before";
    IAbilityBehavior* ability = c.acquire();
    EXPECT_EQ(ability->GetAbilityType(), c.data->GetAbilityType());
    EXPECT_FLOAT_EQ(c.stat(), c.first) << "acquired";
    // Only the data is told of the new level; the stat changes because the behaviour listens to
    // it. For the shoes the result is 2 x 2 = 4, not 3 x 2 = 6, so the first level's factor must
    // be replaced.
    c.data->Upgrade(1);
    EXPECT_FLOAT_EQ(c.stat(), c.second) << "levelled up: the level's value is the total, not a step";
    ability->Clear();
    EXPECT_FLOAT_EQ(c.stat(), c.neutral) << "cleared";
    Frames(1);  // the cleared object is gone at the end of the frame
    // Level 0 carries a factor other than the neutral one, so a behaviour that still listened
    // would be seen to move the stat again.
    c.data->Upgrade(0);
    EXPECT_FLOAT_EQ(c.stat(), c.neutral) << "a cleared ability hears no more level-ups";
  }
}

// Unlike the other stats, a pierce level holds a step and not a total. The bonus is therefore the
// sum of the levels up to the current one, and a behaviour created late has to add up the levels
// it skipped.
TEST_F(PassiveAbilitiesTest, PierceAddsUpAlsoWhenCreatedAtASavedLevel) {
  PlayerBehavior* player = MakePlayer();
  PierceAbilityData data;
  data.levels.resize(3);
  data.levels[0].pierceAmount = 1, data.levels[1].pierceAmount = 1, data.levels[2].pierceAmount = 2;

  auto* live = Acquire<PierceAbilityBehavior>(data, 0);
  EXPECT_EQ(player->PierceBonus(), 1);
  data.Upgrade(1);
  data.Upgrade(2);
  EXPECT_EQ(player->PierceBonus(), 4) << "1 + 1 + 2 in a live run";
  live->Clear();
  // Clear must take back the whole sum of 4, not just the last step of 2.
  EXPECT_EQ(player->PierceBonus(), 0);
  // The old object leaves before the next one is created on the same data, so that the two never
  // share the bonus.
  Frames(1);

  // A continued run creates the ability straight at its saved level.
  auto* resumed = Acquire<PierceAbilityBehavior>(data, 2);
  EXPECT_EQ(player->PierceBonus(), 4) << "the continued run keeps the bonus it had, not the last level's 2";
  data.Upgrade(2);
  EXPECT_EQ(player->PierceBonus(), 4) << "a level applied again adds nothing";
  resumed->Clear();
  EXPECT_EQ(player->PierceBonus(), 0);
}

TEST_F(PassiveAbilitiesTest, RegenerationHealsAtOnceThenOnItsCooldownInGameTime) {
  // The multiplier is set before the ability exists, so its first wait is already the shortened
  // one: 2 x 0.5 = 1 s.
  PlayerBehavior* player = MakePlayer([](PlayerBehavior& p) { p.cooldownMultiplier = 0.5f; });
  HealthbarBehavior* bar = player->Healthbar();
  bar->Subtract(50);  // 50 of 100
  RestoreHPAbilityData data;
  data.levels.resize(2);
  data.levels[0].restoredHPPercent = 5, data.levels[0].cooldown = 2;  // every 1 s with the multiplier
  data.levels[1].restoredHPPercent = 10, data.levels[1].cooldown = 2;

  auto* ability = Acquire<RestoreHPAbilityBehavior>(data, 0);
  EXPECT_FLOAT_EQ(bar->HP(), 55) << "the first heal comes at pick-up";
  Seconds(0.9f);
  EXPECT_FLOAT_EQ(bar->HP(), 55);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(bar->HP(), 60) << "cooldown 2 x the player's 0.5";
  // The new level takes effect while a wait is under way. It must neither heal now, which would
  // show 70, nor start a second round of healing beside the first.
  data.Upgrade(1);
  EXPECT_FLOAT_EQ(bar->HP(), 60) << "a level-up changes the next pass, it does not heal";
  Engine::Time::SetTimeScale(0.0f);
  // Frames go by here but game time does not; a cooldown kept in real time would heal about three
  // times in this span.
  Seconds(3.0f);
  EXPECT_FLOAT_EQ(bar->HP(), 60) << "the game is stopped";
  Engine::Time::SetTimeScale(1.0f);
  // Game time now stands at about 2.1 s, just past the pass due near 2 s, so exactly one heal of
  // 10 has been added to the 60.
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(bar->HP(), 70) << "the next pass heals the new level's 10 percent";
  ability->Clear();
  // Three more passes would fit into this span if Clear left the healing running.
  Seconds(3.0f);
  EXPECT_FLOAT_EQ(bar->HP(), 70);
}

TEST_F(PassiveAbilitiesTest, EndgameRewardsActEachTimeALevelIsApplied) {
  // The gold reward is paid into a save, so the manager that holds the saves is made first.
  auto* saves = Make("Save Manager")->AddComponent<Save::SaveManager>();
  ASSERT_NE(saves, nullptr);
  PlayerBehavior* player = MakePlayer([](PlayerBehavior& p) { p.initialGoldMultiplier = 1.25f; });
  HealthbarBehavior* bar = player->Healthbar();
  // Health starts at 10 of 100, low enough for two heals of 40 to fit without reaching the
  // maximum: 10, 50, 90.
  bar->Subtract(90);

  HealEndgameAbilityData heal;
  heal.levels.resize(1);
  heal.levels[0].healPersentage = 40;
  Acquire<HealEndgameAbilityBehavior>(heal, 0);
  EXPECT_FLOAT_EQ(bar->HP(), 50);
  heal.Upgrade(0);  // chosen again: the same level once more
  EXPECT_FLOAT_EQ(bar->HP(), 90);

  Save::CurrencySave* tempGold = GameController::TempGold();
  ASSERT_NE(tempGold, nullptr);
  // Only the difference is checked, so the balance the run starts with does not matter.
  const int32_t before = tempGold->Amount();
  GoldEndgameAbilityData gold;
  gold.levels.resize(1);
  gold.levels[0].goldAmount = 40;
  Acquire<GoldEndgameAbilityBehavior>(gold, 0);
  EXPECT_EQ(tempGold->Amount(), before + 50) << "40 x 1.25";
  gold.Upgrade(0);
  EXPECT_EQ(tempGold->Amount(), before + 100) << "chosen twice, paid twice";
}

// Exact halves show the rule: 34 x 1.25 = 42.5 goes down to 42 and 29 x 1.5 = 43.5 goes up to 44,
// both even. Products too big for 32 bits stop at the limit, because converting an out-of-range
// floating value to an integer is undefined in C++. A negative amount keeps its sign. The function
// is static, so no world is needed.
TEST(GoldRewardTest, RoundsToTheNearestCoinWithHalvesToTheEvenOne) {
  struct Case {
    int32_t gold;
    float multiplier;
    int32_t expected;
  };
  const Case cases[] = {
      {40, 1.25f, 50},  {34, 1.25f, 42},
      {29, 1.5f, 44},   {5, 0.5f, 2},
      {7, 0.5f, 4},     {40, 0.0f, 0},
      {0, 3.0f, 0},     {INT32_MAX, 2.0f, INT32_MAX},
      {-10, 1.0f, -10}, {INT32_MIN, 2.0f, INT32_MIN},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GoldEndgameAbilityBehavior::RewardAmount(c.gold, c.multiplier), c.expected)
        << c.gold << " x " << c.multiplier;
  }
}

// Covers bad input in three forms: data of another class, a level number past the end, and data
// destroyed before its ability. In each the behaviour must go idle or fall back, and Clear must
// still work.
TEST_F(PassiveAbilitiesTest, ABehaviourGivenTheWrongDataOrLevelStaysSafe) {
  PlayerBehavior* player = MakePlayer();
  SizeAbilityData size;
  size.levels.resize(2);
  size.levels[0].sizeMultiplier = 1.5f, size.levels[1].sizeMultiplier = 2;

  // Init is called directly because this behaviour is meant to get data that is not its own kind.
  auto* wrong = Make("Ability")->AddComponent<MagnetAbilityBehavior>();
  wrong->Init(&size, 0);
  EXPECT_EQ(wrong->Data(), nullptr);
  EXPECT_TRUE(logs.Contains("ability.wrong_data"));
  EXPECT_FLOAT_EQ(player->SizeMultiplier(), 1.0f);
  MagnetAbilityData magnet;
  magnet.levels.resize(1);
  magnet.levels[0].radiusMultiplier = 3;
  Acquire<MagnetAbilityBehavior>(magnet, 0);
  // The idle behaviour is cleared while a working one holds the radius. Had it reset the stat, the
  // radius would fall to the bare 0.75, squared 0.5625, instead of (0.75 x 3) squared = 5.0625.
  wrong->Clear();
  EXPECT_FLOAT_EQ(player->MagnetRadiusSqr(), 9.0f * 0.75f * 0.75f) << "the idle one never held the radius";

  // A number from a damaged save: the last level, with a warning, never past the records.
  auto* beyond = Acquire<SizeAbilityBehavior>(size, 7);
  // Level 7 of two becomes index 1, the last one, so the size is 2.0.
  EXPECT_EQ(beyond->LevelId(), 1);
  EXPECT_FLOAT_EQ(player->SizeMultiplier(), 2.0f);
  EXPECT_TRUE(logs.Contains("ability.level_out_of_range"));

  // Data that dies first (its store replaced under a live scene): the
  // ability lets go of it instead of reaching into freed memory.
  SizeAbilityBehavior* orphan = nullptr;
  {
    // The inner scope ends the data's life while the behaviour lives on in the world; the pointer
    // declared outside lets the test look at it afterwards.
    SizeAbilityData shortLived;
    shortLived.levels.resize(1);
    orphan = Acquire<SizeAbilityBehavior>(shortLived, 0);
  }
  EXPECT_EQ(orphan->Data(), nullptr);
  EXPECT_EQ(orphan->AbilityLevel(), nullptr);
  // Clearing has to work without data too, so it cannot depend on reading a level.
  orphan->Clear();
  Frames(1);
}

// Walks the whole shipped catalogue, so a new ability is covered as soon as it is listed. It
// catches a template without a behaviour, or with one whose class does not match its data.
TEST_F(PassiveAbilitiesTest, TheShippedTemplatesCarryTheBehaviourOfTheirData) {
  PlayerBehavior* player = MakePlayer();
  auto* db = world->Assets().Load<AbilitiesDatabase>("abilities/abilities_database.json");
  ASSERT_NE(db, nullptr);
  for (int32_t i = 0; i < db->AbilitiesCount(); ++i) {
    AbilityData* data = db->GetAbility(i);
    // The ability's name goes into any failure message, as the index alone would say little.
    SCOPED_TRACE(std::string(AbilityTypeName(data->GetAbilityType())));
    ASSERT_NE(data->Prefab(), nullptr);
    Engine::GameObject* object = world->Instantiate(*data->Prefab());
    ASSERT_NE(object, nullptr);
    IAbilityBehavior* behaviour = nullptr;
    // The behaviour is looked up through the common interface because its concrete class differs
    // from template to template.
    for (const auto& component : object->Components()) {
      if (auto* b = dynamic_cast<IAbilityBehavior*>(component.get())) behaviour = b;
    }
    ASSERT_NE(behaviour, nullptr);
    // The last level is the count minus one, which needs at least one level in the data.
    behaviour->Init(data, data->LevelsCount() - 1);
    EXPECT_EQ(behaviour->GetAbilityData(), data) << "the template's behaviour takes this data's class";
    behaviour->Clear();
  }
  Frames(1);
  // After the whole catalogue has been applied and cleared, these stats must be neutral again; a
  // bonus left behind would show here.
  EXPECT_EQ(player->PierceBonus(), 0);
  EXPECT_FLOAT_EQ(player->SizeMultiplier(), 1.0f);
}

}  // namespace
