// Windows that stop the game share one time scale: the game stands still
// while any of them is open and runs again only when the last has closed,
// whatever order they open and close in.
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/core/TimeScaleHolds.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Brannoch::TimeScaleHolds;

class TimeScaleHoldsTest : public Testing::WorldTest {
 protected:
  int levelUp = 0;
  int chest = 0;
  int pause = 0;
};

TEST_F(TimeScaleHoldsTest, TheGameRunsOnlyWhenNoWindowHoldsIt) {
  struct Step {
    const char* what;
    const void* holder;
    bool take;
    float scale;
  };
  // A level-up and a chest opened in one frame, closed in either order, and
  // a window that closes twice or was never open.
  const Step steps[] = {
      {"level-up opens", &levelUp, true, 0.0f},
      {"chest opens in the same frame", &chest, true, 0.0f},
      {"level-up closes first", &levelUp, false, 0.0f},
      {"level-up closes again", &levelUp, false, 0.0f},
      {"pause never opened closes", &pause, false, 0.0f},
      {"chest closes last", &chest, false, 1.0f},
      {"chest opens", &chest, true, 0.0f},
      {"chest takes again (one hold)", &chest, true, 0.0f},
      {"chest closes once", &chest, false, 1.0f},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.take) {
      TimeScaleHolds::Take(step.holder);
    } else {
      TimeScaleHolds::Release(step.holder);
    }
    EXPECT_EQ(Engine::Time::TimeScale(), step.scale);
    EXPECT_EQ(TimeScaleHolds::IsHeld(), step.scale == 0.0f);
  }
}

TEST_F(TimeScaleHoldsTest, ReleasingAllStartsTheGameAgainAndForgetsEveryHolder) {
  TimeScaleHolds::Take(&levelUp);
  TimeScaleHolds::Take(&pause);
  ASSERT_EQ(TimeScaleHolds::HoldCount(), 2);

  TimeScaleHolds::ReleaseAll();
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(TimeScaleHolds::IsHeldBy(&levelUp));

  // A late close of a window from before does not disturb a new hold.
  TimeScaleHolds::Take(&chest);
  TimeScaleHolds::Release(&levelUp);
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
}

TEST_F(TimeScaleHoldsTest, EachWorldKeepsItsOwnHolds) {
  TimeScaleHolds::Take(&pause);
  ASSERT_EQ(Engine::Time::TimeScale(), 0.0f);

  // A second world (a menu built while a stopped run is torn down) starts
  // with no holds and a running clock.
  {
    Engine::World other;  // the newest world is the current one outside any frame
    ASSERT_EQ(Engine::World::Current(), &other);
    EXPECT_FALSE(TimeScaleHolds::IsHeld());
    TimeScaleHolds::Release(&pause);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  }
  EXPECT_TRUE(TimeScaleHolds::IsHeldBy(&pause));
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
}

}  // namespace
