#pragma once
// The last line `brannoch-tool run` prints: one JSON object that scripts,
// tests and benchmarks read. Fields are added, never renamed, and always
// come in this order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tool {

struct AbilitySummary {
  std::string type;     // the AbilityType name, "WoodenWand"
  int32_t level = 1;    // from 1
  double damage = 0.0;  // dealt during the run
};

struct BossSummary {
  std::string type;  // the BossType name, "OgreWarrior"
  bool killed = false;
  double time = 0.0;  // seconds of the fight: from the timeline stopping to the boss's death (or the run's end)
};

struct QuestSummary {
  bool completed = false;
  int32_t targets = 0;  // rescued so far
};

struct RunSummary {
  static constexpr std::string_view RUNNING = "running";
  static constexpr std::string_view COMPLETED = "completed";
  static constexpr std::string_view FAILED = "failed";

  std::string_view result = RUNNING;
  int32_t stage = 0;                      // the stage id played
  double time = 0.0;                      // seconds on the stage's timeline when the run stopped
  int32_t level = 1;                      // the hero's level as shown, from 1
  int32_t kills = 0;                      // enemies killed in the run
  int64_t gold = 0;                       // gold picked up in the run ("temp_gold"), not the banked gold
  std::vector<AbilitySummary> abilities;  // held at the end, in order of acquisition
  std::optional<BossSummary> boss;        // the run's last boss fight; absent when none began
  std::vector<BossSummary> bosses;        // every boss fight begun, in order (written when any began)
  std::optional<QuestSummary> quest;      // the stage's quest once accepted; absent otherwise
};

// {"result": "running", "stage": 0, "time": 12.5, "level": 1, "kills": 0,
//  "gold": 0, "abilities": []} on one line, then "boss": {"type", "killed",
// "time"} when a boss fight began (and "bosses": every fight, in order) and "quest": {"completed", "targets"} when
// the stage's quest was accepted. Times and damage are rounded to
// the millisecond and the thousandth so that float noise never shows.
std::string SummaryLine(const RunSummary& summary);

}  // namespace Tool
