#include "engine/jobs/Jobs.h"

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/jobs/JobArray.h"

#if BRANNOCH_THREADS
#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_arena.h>
#include <tbb/task_group.h>
#endif

namespace Engine::Jobs {
namespace Detail {

constexpr int MAX_HELD = 8;  // arrays one job can hold for the debug check

struct JobSlot {
  uint32_t generation = 1;
  bool running = false;
  int count = 0;
  int batch = 1;
  BatchBody body;
  JobGuard* held[MAX_HELD] = {};
  int heldCount = 0;
#if BRANNOCH_THREADS
  tbb::task_group group;
#endif
};

namespace {
// Slots live for the whole process; a frame needs a few, so the pool stops
// growing after the first frames and scheduling no longer allocates.
struct SlotPool {
  std::vector<std::unique_ptr<JobSlot>> all;
  std::vector<JobSlot*> free;
};
SlotPool& Pool() {
  static SlotPool pool;
  return pool;
}
}  // namespace

JobSlot* AcquireSlot(uint32_t& generation) {
  // Loops are scheduled and completed by the main thread only; a job body
  // that schedules another loop would race on the slot pool.
  static const std::thread::id scheduler = std::this_thread::get_id();
  if (!ENGINE_ASSERT(
          std::this_thread::get_id() == scheduler,
          "ParallelFor was called off the main thread; schedule loops in a manager's Update, not in a job")) {
    return nullptr;
  }
  SlotPool& pool = Pool();
  if (pool.free.empty()) {
    pool.all.push_back(std::make_unique<JobSlot>());
    pool.free.reserve(pool.all.size());
    pool.free.push_back(pool.all.back().get());
  }
  JobSlot* slot = pool.free.back();
  pool.free.pop_back();
  generation = slot->generation;
  return slot;
}

BatchBody& BodyOf(JobSlot* slot) {
  return slot->body;
}

#if BRANNOCH_THREADS
// A frame's loops are small (hundreds to a few thousand short bodies): past a
// few threads they finish no sooner, and every idle worker spins for a while
// after each loop, which on a many-core machine burnt ten cores to keep one busy.
constexpr unsigned MAX_THREADS = 4;
void LimitThreadsOnce() {
  static const tbb::global_control limit(tbb::global_control::max_allowed_parallelism,
                                         std::clamp(std::thread::hardware_concurrency(), 1u, MAX_THREADS));
}
#endif

void Launch(JobSlot* slot, int count, int batch) {
  slot->count = count;
  slot->batch = batch;
  slot->running = true;
#if BRANNOCH_THREADS
  LimitThreadsOnce();
  slot->group.run([slot] {
    // The simple partitioner keeps every chunk at or below the batch size the caller asked for.
    tbb::parallel_for(
        tbb::blocked_range<int>(0, slot->count, static_cast<size_t>(slot->batch)),
        [slot](const tbb::blocked_range<int>& range) { slot->body(range.begin(), range.end()); },
        tbb::simple_partitioner{});
  });
#endif
}

void Complete(JobSlot* slot, uint32_t generation) {
  if (slot->generation != generation || !slot->running) return;
#if BRANNOCH_THREADS
  slot->group.wait();
#else
  for (int begin = 0; begin < slot->count; begin += slot->batch) {
    const int end = begin + slot->batch < slot->count ? begin + slot->batch : slot->count;
    slot->body(begin, end);
  }
#endif
  slot->running = false;
  for (int i = 0; i < slot->heldCount; ++i) --slot->held[i]->holds_;
  slot->heldCount = 0;
  slot->body.Reset();
  if (++slot->generation == 0) slot->generation = 1;
  Pool().free.push_back(slot);
}

bool IsRunning(const JobSlot* slot, uint32_t generation) {
  return slot->generation == generation && slot->running;
}

void Hold(JobSlot* slot, uint32_t generation, JobGuard& guard) {
  if (slot->generation != generation || !slot->running) return;
  if (!ENGINE_ASSERT(slot->heldCount < MAX_HELD, "a job holds at most 8 arrays; split the loop or hold fewer")) return;
  slot->held[slot->heldCount++] = &guard;
  ++guard.holds_;
}

}  // namespace Detail

int WorkerCount() {
#if BRANNOCH_THREADS
  Detail::LimitThreadsOnce();
  return std::min(tbb::this_task_arena::max_concurrency(),
                  static_cast<int>(tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism)));
#else
  return 1;
#endif
}

}  // namespace Engine::Jobs
