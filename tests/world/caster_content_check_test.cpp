// The content check refuses caster bosses that could not fight or would
// never stop: rings of no shots, waits of no time, shots that never move or
// never end, holes without a body, negative damage. Each one is named by
// its boss-fight entry.
#include <string>

#include "engine/content/ContentCheck.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

class CasterContentCheckTest : public Testing::WorldTest {};

TEST_F(CasterContentCheckTest, RefusesCasterValuesThatCannotBeFought) {
  const Engine::ContentCheckResult result = Engine::CheckContent(DataDir() + "/broken_casters");
  struct Case {
    const char* location;
    const char* fragment;
  };
  const Case cases[] = {
      {"/bossfights/0/bossPrefab", "projectilesCount 0 must be 1 or more"},
      {"/bossfights/0/bossPrefab", "attackCooldown 0 must be above 0"},
      {"/bossfights/0/bossPrefab", "summonCooldown 0 must be above 0"},
      {"/bossfights/0/bossPrefab", "summonedEnemyCount -2 must be 0 or more"},
      {"/bossfights/0/bossPrefab", "warningDuration -1 must be 0 or more"},
      {"/bossfights/0/bossPrefab/projectilePrefab", "needs a shot template"},
      {"/bossfights/1/bossPrefab", "blackHoleDamage -1 must be 0 or more"},
      {"/bossfights/1/bossPrefab/projectilePrefab", "the shot's speed 0 must be above 0"},
      {"/bossfights/1/bossPrefab/blackHolePrefab", "needs its spriteRenderer"},
      {"/bossfights/1/bossPrefab/blackHolePrefab", "projectileDamage -2 must be 0 or more"},
  };
  for (const Case& c : cases) {
    bool found = false;
    for (const auto& p : result.problems) {
      found = found || (p.file == "bosses/broken_casters.json" && p.location == c.location &&
                        p.message.find(c.fragment) != std::string::npos);
    }
    EXPECT_TRUE(found) << c.location << ": " << c.fragment;
  }
  // Every enemy shot's lifetime is held to its rule where the shot is read.
  bool lifetime = false;
  for (const auto& p : result.problems) {
    lifetime = lifetime || (p.file == "templates/still_shot.json" &&
                            p.message.find("lifetime -1 must be above 0") != std::string::npos);
  }
  EXPECT_TRUE(lifetime);
}

}  // namespace
