// The game screen's clock: whole seconds as "mm:ss", and times a broken or
// very long run could give still read as a clock of the same shape.
#include <gtest/gtest.h>

#include <limits>

#include "game/ui/UITimer.h"

namespace {

TEST(UITimerTest, FormatsWholeSecondsAsMinutesAndSeconds) {
  struct Case {
    double seconds;
    const char* shown;
  };
  const Case cases[] = {
      {0.0, "00:00"},
      {0.99, "00:00"},
      {59.999, "00:59"},
      {75.4, "01:15"},
      {60.0, "01:00"},
      {600.0, "10:00"},
      {3725.5, "62:05"},  // hours fold into the minutes
      {-5.0, "00:00"},
      {std::numeric_limits<double>::quiet_NaN(), "00:00"},
      {std::numeric_limits<double>::infinity(), "00:00"},
      {1e12, "999:59"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(Brannoch::UI::UITimer::Format(c.seconds), c.shown);
  }
}

}  // namespace
