/*
 * Checks the save records one at a time, without the database that stores them: the JSON each one
 * writes, what it accepts when reading, and the rules its setters and events keep. Records that
 * hold lists need two more steps around the JSON: Init after FromJson prepares the lookups, and
 * Flush before ToJson puts changes into the members that are written. The expected texts are
 * exact, so a renamed, reordered or differently formatted member fails here.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "engine/log/Log.h"
#include "game/save/AbilitiesSave.h"
#include "game/save/CharactersSave.h"
#include "game/save/CurrencySave.h"
#include "game/save/SettingsSaves.h"
#include "game/save/StageSave.h"
#include "game/save/UpgradesSave.h"

namespace {

using namespace Brannoch;
using namespace Brannoch::Save;

struct DefaultJsonCase {
  const char* name;
  // A plain function pointer is enough, as the lambdas in the table capture nothing; each call
  // makes a fresh record with its defaults.
  std::unique_ptr<ISave> (*make)();
  const char* json;  // exact text, members in declaration order
};

TEST(Records, DefaultJsonHasEveryMemberInDeclarationOrder) {
  const DefaultJsonCase cases[] = {
      {"StageSave", [] { return std::unique_ptr<ISave>(new StageSave()); },
       R"({"maxReachedStageId":0,"selectedStageId":0,"isPlaying":false,"time":0.0,"resetAbilities":false,)"
       R"("xpLevel":0,"xp":0.0,"enemiesKilled":0,"loadedBefore":false,"stage1IntroPlayed":false})"},
      {"CurrencySave", [] { return std::unique_ptr<ISave>(new CurrencySave()); }, R"({"amount":0})"},
      {"CharactersSave", [] { return std::unique_ptr<ISave>(new CharactersSave()); }, R"({"boughtCharacterIds":[0],"selectedCharacterId":0})"},
      {"UpgradesSave", [] { return std::unique_ptr<ISave>(new UpgradesSave()); }, R"({"savedUpgrades":[]})"},
      {"AbilitiesSave", [] { return std::unique_ptr<ISave>(new AbilitiesSave()); }, R"({"savedAbilities":[]})"},
      {"AudioSave", [] { return std::unique_ptr<ISave>(new AudioSave()); }, R"({"soundVolume":1.0,"musicVolume":1.0})"},
      {"VibrationSave", [] { return std::unique_ptr<ISave>(new VibrationSave()); }, R"({"isVibrationEnabled":true})"},
      {"InputSave", [] { return std::unique_ptr<ISave>(new InputSave()); }, R"({"activeInput":0})"},
  };
  for (const DefaultJsonCase& c : cases) {
    std::unique_ptr<ISave> record = c.make();
    record->Flush();  // as the database does before turning a record into JSON
    EXPECT_EQ(record->ToJson().dump(), c.json) << c.name;
    EXPECT_EQ(record->TypeName(), c.name);
  }
}

TEST(Records, NestedRecordsAndFloatsWriteCompactly) {
  UpgradesSave upgrades;
  // Damage is written as 3 and Armor as 0, so the expected text shows that entries keep the order
  // in which they were set, not the order of the enum. Level 0 is a level like the others and is
  // written too.
  upgrades.SetUpgradeLevel(UpgradeType::Damage, 2);
  upgrades.SetUpgradeLevel(UpgradeType::Armor, 0);
  upgrades.Flush();
  EXPECT_EQ(upgrades.ToJson().dump(), R"({"savedUpgrades":[{"upgradeType":3,"level":2},{"upgradeType":0,"level":0}]})");
  AudioSave audio;
  // 0.1f widened to a double is 0.10000000149011612; the text must hold the shortest digits that
  // give the same float back.
  audio.SetSoundVolume(0.1f);
  EXPECT_EQ(audio.ToJson().dump(), R"({"soundVolume":0.1,"musicVolume":1.0})");
}

// Saves write records straight to text; it must be the very text of the JSON tree.
TEST(Records, TheTextWriterMatchesTheJsonTree) {
  // The values sit where number formatting tends to split: minus zero, small and large magnitudes,
  // nearly the largest float, and NaN and infinity, for which JSON has no number. Comparing texts
  // rather than values lets NaN take part, since NaN does not equal itself.
  const float floats[] = {0.0f, -0.0f, 0.1f, 1.0f / 3.0f, 1e-5f, 1.5e-4f, 123456790.0f, 1.2345679e13f, 1e20f,
                          -2.5f, 3.4e38f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
  for (float f : floats) {
    StageSave stage;
    stage.SetTime(f);
    stage.SetXP(-f);
    stage.SetXPLEVEL(INT32_MIN);
    stage.SetEnemiesKilled(INT32_MAX);
    stage.SetIsPlaying(true);
    EXPECT_EQ(stage.ToJsonText(), stage.ToJson().dump()) << f;
    AudioSave audio;
    audio.SetSoundVolume(f);
    EXPECT_EQ(audio.ToJsonText(), audio.ToJson().dump()) << f;
  }
  UpgradesSave upgrades;
  upgrades.Flush();
  EXPECT_EQ(upgrades.ToJsonText(), upgrades.ToJson().dump());
  upgrades.SetUpgradeLevel(UpgradeType::AbilityReroll, -3);
  upgrades.SetUpgradeLevel(UpgradeType::Health, 12);
  upgrades.Flush();
  EXPECT_EQ(upgrades.ToJsonText(), upgrades.ToJson().dump());
  CharactersSave characters;
  EXPECT_EQ(characters.ToJsonText(), characters.ToJson().dump());  // absent array: not written
  characters.Flush();
  EXPECT_EQ(characters.ToJsonText(), characters.ToJson().dump());
  InputSave input;
  input.SetActiveInput(Input::InputType::Keyboard);
  EXPECT_EQ(input.ToJsonText(), input.ToJson().dump());
}

TEST(Records, ReadingKeepsDefaultsForMissingWrongAndIgnoresUnknownMembers) {
  StageSave stage;
  std::string problems;
  // 3000000000 is above 2147483647, the largest int32, and must be refused rather than wrapped. A
  // bad member is skipped by itself: isPlaying comes last in the text and is still read.
  stage.FromJson(Json::parse(R"({"selectedStageId":4,"time":"soon","xpLevel":3000000000,"future":1,"isPlaying":true})"), problems);
  EXPECT_EQ(stage.SelectedStageId(), 4);
  EXPECT_TRUE(stage.IsPlaying());
  EXPECT_EQ(stage.Time(), 0.0f);     // wrong type: default kept
  EXPECT_EQ(stage.XPLEVEL(), 0);     // out of int32 range: default kept
  EXPECT_EQ(stage.MaxReachedStageId(), 0);  // missing
  EXPECT_NE(problems.find("time"), std::string::npos) << problems;
  EXPECT_NE(problems.find("xpLevel"), std::string::npos) << problems;
  // A member the record does not know is passed over in silence, unlike a known one with a bad
  // value.
  EXPECT_EQ(problems.find("future"), std::string::npos) << problems;
}

TEST(CurrencySave, WithdrawStopsAtZeroAndDepositSaturates) {
  CurrencySave gold;
  std::vector<int32_t> events;
  // The handler notes the amount it is given, so the list at the end checks both the number of
  // events and the value each carried.
  gold.onGoldAmountChanged.Add([&](int32_t amount) { events.push_back(amount); });
  gold.Deposit(30);
  // Asking for more than there is takes what is left: 30 - 50 gives 0, not -20.
  gold.Withdraw(50);
  EXPECT_EQ(gold.Amount(), 0);
  gold.Deposit(INT32_MAX - 5);
  gold.Deposit(100);  // would wrap to a negative fortune
  EXPECT_EQ(gold.Amount(), INT32_MAX);
  // Taking away -2147483648 means adding 2147483648, which a 32-bit sum cannot hold, so the amount
  // has to stay at the maximum.
  gold.Withdraw(INT32_MIN);  // a hostile negative withdrawal cannot overflow either
  EXPECT_EQ(gold.Amount(), INT32_MAX);
  // Five calls, five events: the last withdrawal leaves the amount as it was and still reports it.
  EXPECT_EQ(events, (std::vector<int32_t>{30, 0, INT32_MAX - 5, INT32_MAX, INT32_MAX}));
  EXPECT_TRUE(gold.CanAfford(INT32_MAX));
}

TEST(CharactersSave, StartsWithCharacterZeroAndKeepsDuplicates) {
  CharactersSave characters;
  int changed = 0;
  // Buying character 3 twice must leave this counter alone; the one selection below brings it to
  // 1.
  characters.onSelectedCharacterChanged.Add([&] { ++changed; });
  EXPECT_TRUE(characters.HasCharacterBeenBought(0));
  EXPECT_EQ(characters.SelectedCharacterId(), 0);
  characters.AddBoughtCharacter(3);
  characters.AddBoughtCharacter(3);
  characters.SetSelectedCharacterId(3);
  characters.Flush();
  EXPECT_EQ(characters.ToJson().dump(), R"({"boughtCharacterIds":[0,3,3],"selectedCharacterId":3})");
  EXPECT_EQ(changed, 1);
}

TEST(UpgradesSave, DuplicatesKeepTheLargerLevelAndUnknownIsMinusOne) {
  UpgradesSave upgrades;
  std::string problems;
  upgrades.FromJson(Json::parse(R"({"savedUpgrades":[{"upgradeType":3,"level":1},{"upgradeType":3,"level":3},{"upgradeType":1,"level":0}]})"), problems);
  // The lookups come after Init, and of the levels 1 and 3 read for type 3 they must find 3.
  upgrades.Init();
  EXPECT_EQ(upgrades.GetUpgradeLevel(UpgradeType::Damage), 3);
  EXPECT_EQ(upgrades.GetUpgradeLevel(UpgradeType::Health), 0);
  // -1 tells an upgrade with no entry from one saved at level 0, as Health is above.
  EXPECT_EQ(upgrades.GetUpgradeLevel(UpgradeType::Revive), -1);
}

// A record fetched and flushed before its owner ran Init must not write an
// empty array over the saved levels.
TEST(LevelRecords, FlushBeforeInitKeepsTheSavedLevels) {
  // Written in the exact compact form of dump, so the text read in can be compared directly with
  // the text written out.
  const char* upgradesJson = R"({"savedUpgrades":[{"upgradeType":2,"level":4}]})";
  UpgradesSave upgrades;
  std::string problems;
  upgrades.FromJson(Json::parse(upgradesJson), problems);
  upgrades.Flush();
  EXPECT_EQ(upgrades.ToJson().dump(), upgradesJson);

  const char* abilitiesJson = R"({"savedAbilities":[{"abilityType":7,"level":2},{"abilityType":1,"level":0}]})";
  AbilitiesSave abilities;
  abilities.FromJson(Json::parse(abilitiesJson), problems);
  abilities.Flush();
  EXPECT_EQ(abilities.ToJson().dump(), abilitiesJson);
  EXPECT_TRUE(problems.empty()) << problems;
}

TEST(AbilitiesSave, KeepsInsertionOrderThroughRemoveAndClear) {
  AbilitiesSave abilities;
  const auto a = static_cast<AbilityType>(5), b = static_cast<AbilityType>(2), c = static_cast<AbilityType>(9);
  abilities.SetAbilityLevel(a, 0);
  abilities.SetAbilityLevel(b, 1);
  abilities.SetAbilityLevel(c, 0);
  // Setting the same ability again changes its level in place: it keeps the first position
  // although it was set last.
  abilities.SetAbilityLevel(a, 3);
  abilities.RemoveAbility(b);
  EXPECT_EQ(abilities.GetSavedAbilities(), (std::vector<AbilityType>{a, c}));
  EXPECT_EQ(abilities.GetAbilityLevel(a), 3);
  EXPECT_EQ(abilities.GetAbilityLevel(b), -1);
  abilities.Clear();
  abilities.Flush();
  EXPECT_EQ(abilities.ToJson().dump(), R"({"savedAbilities":[]})");
}

TEST(StageSave, SelectingAStageRaisesTheEventAfterTheChange) {
  StageSave stage;
  int seen = -1;
  // The handler reads the record back while the event is running. 2 means the new id was already
  // stored, -2 that the event came too early, and -1 that it never came.
  stage.onSelectedStageChanged.Add([&](int32_t id) { seen = stage.SelectedStageId() == id ? id : -2; });
  stage.SetSelectedStageId(2);
  EXPECT_EQ(seen, 2);
  EXPECT_FALSE(stage.IsFirstStageSelected());
  stage.SetMaxReachedStageId(5);
  EXPECT_EQ(stage.MaxReachedStageId(), 5);
}

}  // namespace
