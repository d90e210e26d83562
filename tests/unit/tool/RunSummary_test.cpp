// The summary line is a contract: its fields, their order and their types.
#include "apps/brannoch-tool/RunSummary.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

TEST(RunSummaryTest, TheLineHoldsEveryFieldInOrderOnOneLine) {
  Tool::RunSummary summary;
  summary.result = Tool::RunSummary::COMPLETED;
  summary.stage = 2;
  summary.time = 59.99999809265137;  // a float's 60
  summary.level = 7;
  summary.kills = 310;
  summary.gold = 2147483648;  // more than an int32: a run's gold saturates elsewhere, the line never wraps
  summary.abilities = {{"WoodenWand", 3, 1234.56789}, {"Name \"quoted\"", 1, 0.0}};
  const std::string line = Tool::SummaryLine(summary);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_EQ(line,
            "{\"result\": \"completed\", \"stage\": 2, \"time\": 60.0, \"level\": 7, \"kills\": 310, "
            "\"gold\": 2147483648, \"abilities\": [{\"type\": \"WoodenWand\", \"level\": 3, \"damage\": 1234.568}, "
            "{\"type\": \"Name \\\"quoted\\\"\", \"level\": 1, \"damage\": 0.0}]}");
  const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(line);
  std::vector<std::string> keys;
  for (const auto& [key, value] : parsed.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"result", "stage", "time", "level", "kills", "gold", "abilities"}));
}

TEST(RunSummaryTest, ABossFightEndsTheLineAndOnlyWhenOneBegan) {
  Tool::RunSummary summary;
  summary.boss = Tool::BossSummary{.type = "OgreWarrior", .killed = true, .time = 41.2000001};
  const std::string line = Tool::SummaryLine(summary);
  EXPECT_NE(line.find(", \"abilities\": [], \"boss\": {\"type\": \"OgreWarrior\", \"killed\": true, \"time\": 41.2}}"),
            std::string::npos)
      << line;
  EXPECT_EQ(Tool::SummaryLine({}).find("boss"), std::string::npos);
}

// A run may meet several bosses: "boss" stays the last, "bosses" holds them
// all in order, so a preset's own fight is found even when a later one began.
TEST(RunSummaryTest, EveryFightIsListedInOrderAfterTheLast) {
  Tool::RunSummary summary;
  summary.bosses = {{.type = "NecromancerMale", .killed = true, .time = 40.0},
                    {.type = "Mythos", .killed = false, .time = 3.5}};
  summary.boss = summary.bosses.back();
  const auto parsed = nlohmann::ordered_json::parse(Tool::SummaryLine(summary));
  ASSERT_TRUE(parsed.contains("bosses"));
  ASSERT_EQ(parsed["bosses"].size(), 2u);
  EXPECT_EQ(parsed["bosses"][0]["type"], "NecromancerMale");
  EXPECT_EQ(parsed["bosses"][0]["killed"], true);
  EXPECT_EQ(parsed["bosses"][1]["time"], 3.5);
  EXPECT_EQ(parsed["boss"]["type"], "Mythos");
}

TEST(RunSummaryTest, ADefaultSummaryIsARunningRunAtLevelOne) {
  EXPECT_EQ(Tool::SummaryLine({}),
            "{\"result\": \"running\", \"stage\": 0, \"time\": 0.0, \"level\": 1, \"kills\": 0, \"gold\": 0, "
            "\"abilities\": []}");
  Tool::RunSummary broken;
  broken.time = std::numeric_limits<double>::quiet_NaN();  // never "NaN" in the line: it would not parse
  EXPECT_NE(Tool::SummaryLine(broken).find("\"time\": 0.0"), std::string::npos);
}

}  // namespace
