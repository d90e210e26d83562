// Parallel loops: every index runs once, results are there after Complete,
// a handle dropped early still completes, and the debug check stops a
// main-thread write to an array a running job holds.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/jobs/JobArray.h"
#include "engine/jobs/Jobs.h"
#include "engine/log/Log.h"

namespace {

using Engine::Jobs::JobArray;
using Engine::Jobs::JobHandle;
using Engine::Jobs::ParallelFor;

// Checks that ParallelFor runs its body once per index, that results may be read once Complete
// returns, and that a JobArray counts as held until the job using it completes. The bodies capture
// raw pointers by value, so the storage behind them must outlive the loop and must not be
// reallocated while it runs. A loop ends through an explicit Complete or through its handle
// leaving scope.
TEST(ParallelForTest, VisitsEveryIndexExactlyOnceForCountsAroundTheBatchSize) {
  struct Case {
    int count;
    int batch;
  };
  // 1 and 15 make a single partial batch, 16 fills one exactly and 17 spills one index into a
  // second. 999 by 64 ends on a batch of 39, after 15 full ones cover 960. A batch size of 0 must
  // still cover its five indices.
  const Case cases[] = {{1, 16}, {15, 16}, {16, 16}, {17, 16}, {1000, 16}, {1000, 1}, {999, 64}, {5, 0}};
  for (const Case& c : cases) {
    // Atomic counters, so that two workers visiting the same index add up to 2 instead of losing
    // one of the increments.
    std::vector<std::atomic<int>> visits(static_cast<size_t>(c.count));
    std::atomic<int>* data = visits.data();
    JobHandle handle = ParallelFor(c.count, c.batch, [data](int i) { data[i].fetch_add(1); });
    handle.Complete();
    for (int i = 0; i < c.count; ++i) {
      ASSERT_EQ(visits[static_cast<size_t>(i)].load(), 1) << "count " << c.count << " batch " << c.batch << " index " << i;
    }
  }
}

TEST(ParallelForTest, ZeroCountSchedulesNothing) {
  int calls = 0;
  int* p = &calls;
  JobHandle handle = ParallelFor(0, 16, [p](int) { ++*p; });
  EXPECT_FALSE(handle.IsRunning());
  handle.Complete();
  EXPECT_EQ(calls, 0);
}

TEST(ParallelForTest, ResultsAreThereAfterCompleteAndTheHandleIsDoneWithThem) {
  // No index yields the starting value of -1, as results run from 0 upwards, so an element the
  // loop missed would show.
  std::vector<float> in(4096), out(4096, -1.0f);
  for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<float>(i);
  const float* src = in.data();
  float* dst = out.data();
  JobHandle handle = ParallelFor(4096, 16, [src, dst](int i) { dst[i] = src[i] * 2.0f; });
  EXPECT_TRUE(handle.IsRunning());  // running until completed, however fast the workers were
  handle.Complete();
  EXPECT_FALSE(handle.IsRunning());
  for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], 2.0f * static_cast<float>(i));
  handle.Complete();  // a second completion is harmless
}

TEST(ParallelForTest, AHandleLeavingItsScopeCompletesItsLoop) {
  std::vector<int> out(300, 0);
  {
    int* dst = out.data();
    // There is no Complete here: the closing brace destroys the handle, which has to wait for the
    // loop before out is read below.
    JobHandle handle = ParallelFor(300, 16, [dst](int i) { dst[i] = i + 1; });
  }
  for (int i = 0; i < 300; ++i) ASSERT_EQ(out[static_cast<size_t>(i)], i + 1);
}

TEST(ParallelForTest, SeveralLoopsInFlightAtOnceKeepTheirOwnBodies) {
  constexpr int LOOPS = 12;
  // Sized in full beforehand, so the inner buffers stay put while the loops write through pointers
  // to them.
  std::vector<std::vector<int>> outs(LOOPS, std::vector<int>(100, 0));
  std::vector<JobHandle> handles;
  for (int k = 0; k < LOOPS; ++k) {
    int* dst = outs[static_cast<size_t>(k)].data();
    // The value names both loop and index: loop 3 writes 3007 at index 7, so a body mixed up with
    // another loop's would show. The vector grows as handles are added, so handles also move while
    // their loops are in flight.
    handles.push_back(ParallelFor(100, 16, [dst, k](int i) { dst[i] = k * 1000 + i; }));
  }
  for (JobHandle& h : handles) h.Complete();
  for (int k = 0; k < LOOPS; ++k) {
    for (int i = 0; i < 100; ++i) ASSERT_EQ(outs[static_cast<size_t>(k)][static_cast<size_t>(i)], k * 1000 + i);
  }
}

TEST(JobArrayTest, IsFreeToChangeAgainAfterTheHoldingJobCompletes) {
  JobArray<float> values;
  values.resize(64);
  float* view = values.JobData();
  JobHandle handle = ParallelFor(64, 16, [view](int i) { view[i] = 1.0f; });
  // Ties the array to the handle: it counts as held from here until Complete releases it.
  handle.Hold(values);
  EXPECT_TRUE(values.IsHeld());
  handle.Complete();
  EXPECT_FALSE(values.IsHeld());
  values[3] = 5.0f;
  // Growing may move the storage and leave view dangling, so it has to wait until the job is done.
  values.push_back(2.0f);
  EXPECT_EQ(values[0], 1.0f);
  EXPECT_EQ(values[3], 5.0f);
  EXPECT_EQ(values.size(), 65u);
}

TEST(ParallelForTest, ALoopScheduledOffTheMainThreadAssertsAndRunsAtOnceOnThatThread) {
  ParallelFor(1, 1, [](int) {}).Complete();  // the main thread is the one that schedules
  Engine::LogCapture logs;
  Engine::AssertCapture asserts;
  std::vector<int> out(100, 0);
  // Starts as true, so the check below passes only if the worker really stored false.
  bool runningAfterwards = true;
  std::thread worker([&out, &runningAfterwards] {
    int* dst = out.data();
    JobHandle handle = ParallelFor(100, 16, [dst](int i) { dst[i] = i + 1; });
    runningAfterwards = handle.IsRunning();
  });
  // The join must come before the checks, since the worker writes out and the flag without any
  // other synchronisation.
  worker.join();
  EXPECT_EQ(asserts.Count(), 1);
  EXPECT_FALSE(runningAfterwards) << "nothing was left running on the shared slots";
  for (int i = 0; i < 100; ++i) ASSERT_EQ(out[static_cast<size_t>(i)], i + 1) << "the loop still ran, in place";
  // The main thread schedules as before.
  std::vector<int> again(10, 0);
  int* dst = again.data();
  ParallelFor(10, 4, [dst](int i) { dst[i] = 7; }).Complete();
  EXPECT_EQ(again[9], 7);
}

TEST(JobArrayTest, AnIndexPastTheEndAssertsAndTouchesNoMemoryBeyond) {
  Engine::LogCapture logs;
  Engine::AssertCapture asserts;
  JobArray<int> values;
  values.resize(4);
  // Index 4 is one past the last valid index, 3.
  values[4] = 99;  // lands in a spare element
  const JobArray<int>& read = values;
  // Gives 0, not the 99 just written out of range, so one bad access does not leak into the next.
  EXPECT_EQ(read[10], 0);
  // One assert for the write at 4 and one for the read at 10.
  EXPECT_EQ(asserts.Count(), 2);
  EXPECT_EQ(values.size(), 4u);
  for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(read[i], 0);
}

#ifndef NDEBUG
TEST(JobArrayDeathTest, AMainThreadWriteWhileAJobHoldsTheArrayAsserts) {
  // The threadsafe style starts the test program afresh for the dying statement. A plain fork
  // would copy only the calling thread, leaving the child without the job workers.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        JobArray<float> values;
        values.resize(64);
        float* view = values.JobData();
        JobHandle handle = ParallelFor(64, 16, [view](int i) { view[i] = 1.0f; });
        handle.Hold(values);
        values[0] = 2.0f;
      },
      "running job holds this array");
}
#endif

}  // namespace
