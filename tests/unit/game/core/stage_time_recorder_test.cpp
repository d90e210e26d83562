// The stage record's clock: one write per whole second of timeline time, the
// exact time of that frame, and nothing for a time that is not one.
#include <gtest/gtest.h>

#include <limits>

#include "game/core/StageTimeRecorder.h"
#include "game/save/StageSave.h"

namespace {

TEST(StageTimeRecorder, WritesTheFirstTimeAndThenOnceEachNewWholeSecond) {
  struct Step {
    double time;
    bool writes;
    float recorded;
  };
  const Step steps[] = {
      {180.0, true, 180.0f},  // a continued run writes at once
      {180.4, false, 180.0f}, {180.99, false, 180.0f}, {181.02, true, 181.02f}, {181.5, false, 181.02f},
      {183.7, true, 183.7f},  // a long frame skips a second
      {183.1, false, 183.7f},
      {12.0, true, 12.0f},    // the head jumped back
  };
  Brannoch::Save::StageSave save;
  Brannoch::StageTimeRecorder recorder;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.time);
    EXPECT_EQ(recorder.Record(s.time, save), s.writes);
    EXPECT_FLOAT_EQ(save.Time(), s.recorded);
  }
}

TEST(StageTimeRecorder, LeavesTheRecordAloneForATimeThatIsNotOne) {
  Brannoch::Save::StageSave save;
  save.SetTime(42.0f);
  Brannoch::StageTimeRecorder recorder;
  for (const double bad : {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(recorder.Record(bad, save));
    EXPECT_EQ(save.Time(), 42.0f);
  }
  // Past the float's range the record holds the largest float, not an undefined value.
  EXPECT_TRUE(recorder.Record(1e300, save));
  EXPECT_EQ(save.Time(), std::numeric_limits<float>::max());
}

}  // namespace
