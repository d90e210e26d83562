// The content check refuses the crab's and the queen wasp's numbers that
// would stall or break a fight: arms that never finish growing, spikes
// every frame, volleys of nothing, a stripe whose length divides by a
// warning of no time, a mine that can hurt no one.
#include <string>

#include "engine/content/ContentCheck.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

class CrabWaspContentTest : public Testing::WorldTest {};

TEST_F(CrabWaspContentTest, TheCheckRefusesNumbersThatStallAFight) {
  const Engine::ContentCheckResult result = Engine::CheckContent(DataDir() + "/broken_crab_wasp");
  auto has = [&](const std::string& location, const std::string& fragment) {
    for (const auto& p : result.problems) {
      if (p.file == "bosses/broken_bossfights.json" && p.location == location &&
          p.message.find(fragment) != std::string::npos) {
        return true;
      }
    }
    return false;
  };
  const std::string crab = "/bossfights/0/bossPrefab", wasp = "/bossfights/1/bossPrefab";
  for (const char* refused : {"spikeSpeed 0", "timeBetweenSpikes -1", "chargingWavesCount 0", "spikePrefab"}) {
    SCOPED_TRACE(refused);
    EXPECT_TRUE(has(crab, refused));
  }
  for (const char* refused : {"chargeWarningDuration 0", "chargeMovementSpeed -2", "minesAmount 0",
                              "followingPlayerDuration 0", "damageRadius above 0"}) {
    SCOPED_TRACE(refused);
    EXPECT_TRUE(has(wasp, refused));
  }
  EXPECT_FALSE(has(crab, "burrowedDuration")) << "authored defaults pass";
  EXPECT_FALSE(has(wasp, "attacksCount"));
}

}  // namespace
