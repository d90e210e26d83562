// The engine's assert: true when the condition holds, and on failure the
// safe way out written after it runs under a capture; a debug build without
// one stops with the message.
#include "engine/core/Assert.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"

namespace {

int Guarded(int value) {
  if (!ENGINE_ASSERT(value >= 0, "pass a count of zero or more")) return 0;
  return value * 2;
}

TEST(EngineAssertTest, AHeldConditionPassesAndAFailureTakesTheSafeReturn) {
  Engine::LogCapture logs;
  Engine::AssertCapture asserts;
  EXPECT_EQ(Guarded(3), 6);
  EXPECT_EQ(asserts.Count(), 0);
  EXPECT_EQ(Guarded(-1), 0);
  EXPECT_EQ(Guarded(-2), 0);
  EXPECT_EQ(asserts.Count(), 2);
  EXPECT_EQ(asserts.LastMessage(), "pass a count of zero or more");
  EXPECT_EQ(logs.Count("assert.failed"), 2);
  EXPECT_TRUE(logs.Contains("value >= 0")) << "the line names the condition";
}

TEST(EngineAssertTest, CapturesNestAndTheInnermostCounts) {
  Engine::LogCapture logs;
  Engine::AssertCapture outer;
  {
    Engine::AssertCapture inner;
    Guarded(-1);
    EXPECT_EQ(inner.Count(), 1);
  }
  EXPECT_EQ(outer.Count(), 0);
  Guarded(-1);
  EXPECT_EQ(outer.Count(), 1);
}

#ifndef NDEBUG
TEST(EngineAssertDeathTest, ADebugBuildStopsWithTheMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(Guarded(-1), "pass a count of zero or more");
}
#endif

}  // namespace
