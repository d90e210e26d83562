// The experience table: the authoring rule that derives every requirement
// from the first one and the multipliers, the lookups beyond either end, and
// the tables the game cannot play (named by the loader, so content check
// fails, and cut to their usable part for the run).
#include "game/player/ExperienceData.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

#include "engine/content/AssetStore.h"
#include "engine/content/TypeRegistry.h"
#include "engine/log/Log.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Brannoch::ExperienceData;
using Brannoch::ExperienceDataLevel;

// Applies the rule before handing the table out, so the tests below state only what an author
// would type. Each entry is the multiplier first, then the requirement.
ExperienceData Table(std::vector<ExperienceDataLevel> levels) {
  ExperienceData data;
  data.levels = std::move(levels);
  data.ApplyAuthoringRule();
  return data;
}

std::vector<float> Requirements(const ExperienceData& data) {
  std::vector<float> out;
  for (const auto& level : data.levels) out.push_back(level.xp);
  return out;
}

TEST(ExperienceDataTest, TheRuleGrowsEachLevelByTheLastMultiplierAboveZero) {
  struct Case {
    const char* name;
    std::vector<ExperienceDataLevel> levels;
    std::vector<float> expected;
  };
  // A requirement is the one before it times the multiplier in force, and a level with its own
  // multiplier above 0 already uses it for itself. In the segments case 1 * 2 = 2, then 2 * 3 = 6
  // and 6 * 3 = 18. The first level's multiplier is taken as it stands, so a 0 there gives 4 * 0 =
  // 0 for the second level.
  const Case cases[] = {
      {"one multiplier carries on", {{1.5f, 5}, {0, 0}, {0, 0}}, {5, 7.5f, 11.25f}},
      {"segments", {{2, 1}, {0, 0}, {3, 0}, {0, 0}}, {1, 2, 6, 18}},
      {"below 0 counts as unset", {{2, 1}, {-4, 0}, {0, 0}}, {1, 2, 4}},
      {"a later level's own multiplier wins at once", {{1, 3}, {2, 0}}, {3, 6}},
      {"typed later requirements are replaced", {{2, 1}, {0, 99}, {0, 99}}, {1, 2, 4}},
      {"one level", {{1.2f, 8}}, {8}},
      {"the first multiplier counts even when not above 0", {{0, 4}, {0, 0}}, {4, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<float> got = Requirements(Table(c.levels));
    // The sizes must agree before the loop, which indexes the expected list by the positions of
    // the actual one.
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], c.expected[i]) << "level " << i;
  }
}

TEST(ExperienceDataTest, LevelsBeyondEitherEndUseTheNearestEntry) {
  // The requirements are 5, 7.5 and 11.25, so index 2 is the last one that exists.
  const ExperienceData data = Table({{1.5f, 5}, {0, 0}, {0, 0}});
  EXPECT_FLOAT_EQ(data.GetXP(0), 5);
  EXPECT_FLOAT_EQ(data.GetXP(2), 11.25f);
  EXPECT_FLOAT_EQ(data.GetXP(3), 11.25f) << "the last requirement repeats";
  EXPECT_FLOAT_EQ(data.GetXP(INT32_MAX), 11.25f);
  EXPECT_FLOAT_EQ(data.GetXP(-7), 5) << "a level below 0 (a damaged save) reads the first";
  EXPECT_FLOAT_EQ(ExperienceData{}.GetXP(3), ExperienceData::SAFE_LEVEL_XP) << "an empty table never indexes";
}

TEST(ExperienceDataTest, AnUnplayableTableIsNamedAndCutToItsUsablePart) {
  struct Case {
    const char* name;
    std::vector<ExperienceDataLevel> levels;
    const char* faultAt;  // null: no fault
    std::vector<float> usable;
  };
  const float huge = FLT_MAX / 2;
  // Faults are judged on the values after the rule has run. Half the largest float times 4
  // overflows, so level 1 is the fault. 1 * 1e-30 is still a positive float, but one more step
  // gives 1e-60, which rounds to 0, so there the fault is at level 2. The usable part is what
  // stands before the fault, and when nothing does it is a single level of SAFE_LEVEL_XP.
  const Case cases[] = {
      {"a good table", {{1.5f, 5}, {0, 0}}, nullptr, {5, 7.5f}},
      {"no level", {}, "/levels", {ExperienceData::SAFE_LEVEL_XP}},
      {"a first requirement of 0 levels up forever", {{1.5f, 0}, {0, 0}}, "/levels/0/xp", {ExperienceData::SAFE_LEVEL_XP}},
      {"a first requirement below 0", {{1.5f, -3}}, "/levels/0/xp", {ExperienceData::SAFE_LEVEL_XP}},
      {"no multiplier above 0 makes the second 0", {{0, 4}, {0, 0}, {0, 0}}, "/levels/1/xp", {4}},
      {"growth past the largest number", {{4, huge}, {0, 0}, {0, 0}}, "/levels/1/xp", {huge}},
      {"growth down to 0", {{1e-30f, 1}, {0, 0}, {0, 0}}, "/levels/2/xp", {1, 1e-30f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ExperienceData data = Table(c.levels);
    const auto faults = data.Faults();
    if (c.faultAt == nullptr) {
      EXPECT_TRUE(faults.empty());
    } else {
      ASSERT_EQ(faults.size(), 1u) << "the first fault only: the later ones follow from it";
      EXPECT_EQ(faults[0].location, c.faultAt);
    }
    const std::vector<float> usable = Requirements(data.Usable());
    ASSERT_EQ(usable.size(), c.usable.size());
    for (size_t i = 0; i < usable.size(); ++i) EXPECT_FLOAT_EQ(usable[i], c.usable[i]);
    // Cutting must leave nothing further to cut, also when the whole table was replaced by the
    // safe level.
    EXPECT_TRUE(data.Usable().Faults().empty());
  }
}

// What content check sees: the file read by the registered kind, the rule
// applied, the faults reported at their JSON location.
class ExperienceDataFileTest : public ::testing::Test {
 protected:
  ExperienceDataFileTest() { Testing::RegisterAllTypesOnce(); }
  // Runs one JSON text through the registered kind and hands back the problems gathered in the
  // context. The table is copied to out only if an asset came back; otherwise out keeps the value
  // the caller gave it.
  std::vector<Engine::ContentProblem> Read(const char* text, ExperienceData& out) {
    std::vector<Engine::ContentProblem> problems;
    Engine::ReadContext ctx("player/experience_data.json", nullptr, &problems);
    const Engine::AssetKind* kind = Engine::TypeRegistry::Instance().FindAssetKind("ExperienceData");
    EXPECT_NE(kind, nullptr);
    // Tested again by hand because a function that returns a value cannot use ASSERT_NE, which
    // leaves with a plain return.
    if (kind == nullptr) return problems;
    std::shared_ptr<void> asset = Engine::ReadAssetOfKind(*kind, Engine::Json::parse(text), ctx);
    // The asset pointer has no type, so this cast is right only because the kind looked up above
    // is the one for ExperienceData.
    if (asset) out = *static_cast<ExperienceData*>(asset.get());
    return problems;
  }
  Engine::LogCapture logs;
};

TEST_F(ExperienceDataFileTest, TheLoaderAppliesTheRuleAndNamesEachProblem) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> locations;
    // Compared only when the table has levels, so the 0 of the two empty cases is not looked at.
    float lastXP;
  };
  // A typed requirement is reported only when it differs from the derived one: 7.5 passes, while 8
  // is named and then replaced, and the last level still comes from 7.5 * 1.5 = 11.25.
  const Case cases[] = {
      {"only the first xp authored", R"({"kind": "ExperienceData", "levels": [{"multiplier": 1.5, "xp": 5}, {}, {}]})",
       {}, 11.25f},
      {"derived values written out pass",
       R"({"kind": "ExperienceData", "levels": [{"multiplier": 1.5, "xp": 5}, {"xp": 7.5}, {"xp": 11.25}]})", {},
       11.25f},
      {"a typed value the rule replaces is named",
       R"({"kind": "ExperienceData", "levels": [{"multiplier": 1.5, "xp": 5}, {"xp": 8}, {}]})", {"/levels/1/xp"},
       11.25f},
      {"an empty table", R"({"kind": "ExperienceData", "levels": []})", {"/levels"}, 0},
      {"no table at all", R"({"kind": "ExperienceData"})", {"/levels"}, 0},
      {"a zero requirement", R"({"kind": "ExperienceData", "levels": [{"multiplier": 2, "xp": 0}, {}]})",
       {"/levels/0/xp"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExperienceData data;
    const auto problems = Read(c.text, data);
    ASSERT_EQ(problems.size(), c.locations.size());
    for (size_t i = 0; i < problems.size(); ++i) {
      EXPECT_EQ(problems[i].file, "player/experience_data.json");
      EXPECT_EQ(problems[i].location, c.locations[i]);
    }
    if (!data.levels.empty()) {
      EXPECT_FLOAT_EQ(data.levels.back().xp, c.lastXP);
    }
  }
}

// The shipped curve: clean, quick at first, each level dearer than the last.
TEST_F(ExperienceDataFileTest, TheShippedTableIsCleanAndRises) {
  Engine::AssetStore store(BRANNOCH_CONTENT_DIR);
  const ExperienceData* data = store.Load<ExperienceData>("player/experience_data.json");
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(store.Problems().empty());
  // Besides asking for a curve of some length, this guards the reads of entry 1 and of the last
  // but one below.
  ASSERT_GE(data->levels.size(), 10u);
  EXPECT_TRUE(data->Faults().empty());
  for (size_t i = 1; i < data->levels.size(); ++i) EXPECT_GT(data->levels[i].xp, data->levels[i - 1].xp) << i;
  // Growth is the ratio of neighbouring requirements, so 5 followed by 7.5 would count as 1.5.
  const float firstGrowth = data->levels[1].xp / data->levels[0].xp;
  const float lastGrowth = data->levels.back().xp / data->levels[data->levels.size() - 2].xp;
  EXPECT_GT(firstGrowth, lastGrowth) << "the curve flattens: later levels cost more, but grow slower";
}

}  // namespace
