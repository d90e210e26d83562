#pragma once
// Index-parallel loops over plain arrays. A manager schedules a loop in its
// per-frame step and completes it in its after-update step; in between the
// main thread goes on with other work and leaves the loop's arrays alone
// (JobArray checks that in debug builds). Builds without threads run the
// same loop on the main thread when it is completed.
//
//   Engine::Jobs::JobHandle handle = Engine::Jobs::ParallelFor(count, 16, [in, out](int i) { out[i] = f(in[i]); });
//   handle.Hold(outArray);   // debug check: no main-thread writes until Complete
//   ...
//   handle.Complete();
//
// Scheduling does not allocate once the handful of job slots exist; the loop
// body is kept in place, so it must capture little (pointers to the arrays
// and a few numbers).
#include <cstdint>
#include <utility>

#include "engine/core/InplaceFunction.h"

namespace Engine::Jobs {

class JobGuard;

namespace Detail {
struct JobSlot;
using BatchBody = InplaceFunction<void(int, int), 96>;  // runs indices [begin, end)
// Null (after an assert) when called off the thread that schedules loops.
JobSlot* AcquireSlot(uint32_t& generation);
BatchBody& BodyOf(JobSlot* slot);
void Launch(JobSlot* slot, int count, int batch);
void Complete(JobSlot* slot, uint32_t generation);
bool IsRunning(const JobSlot* slot, uint32_t generation);
void Hold(JobSlot* slot, uint32_t generation, JobGuard& guard);
}  // namespace Detail

// A scheduled loop. Completing it waits for every index to be done; a handle
// that goes out of scope completes its loop first, so no job outlives the
// arrays of the scope that started it.
class JobHandle {
 public:
  JobHandle() = default;
  JobHandle(Detail::JobSlot* slot, uint32_t generation) : slot_(slot), generation_(generation) {}
  JobHandle(JobHandle&& other) noexcept : slot_(other.slot_), generation_(other.generation_) { other.slot_ = nullptr; }
  JobHandle& operator=(JobHandle&& other) noexcept {
    if (this != &other) {
      Complete();
      slot_ = std::exchange(other.slot_, nullptr);
      generation_ = other.generation_;
    }
    return *this;
  }
  JobHandle(const JobHandle&) = delete;
  JobHandle& operator=(const JobHandle&) = delete;
  ~JobHandle() { Complete(); }

  // Waits for the loop (the calling thread helps) and releases the arrays it held.
  void Complete() {
    if (slot_ != nullptr) Detail::Complete(std::exchange(slot_, nullptr), generation_);
  }
  bool IsRunning() const { return slot_ != nullptr && Detail::IsRunning(slot_, generation_); }
  // Marks an array as the job's until Complete: main-thread writes assert in debug builds.
  JobHandle& Hold(JobGuard& guard) {
    if (slot_ != nullptr) Detail::Hold(slot_, generation_, guard);
    return *this;
  }

 private:
  Detail::JobSlot* slot_ = nullptr;
  uint32_t generation_ = 0;
};

// Runs fn(i) for every i in [0, count), in batches of `batch` consecutive
// indices that may run on different threads. count <= 0 schedules nothing;
// a batch below 1 counts as 1. Loops are scheduled from the main thread only
// (the first thread that schedules one); called from another thread, this
// asserts and runs the loop at once on the calling thread.
template <class Fn>
JobHandle ParallelFor(int count, int batch, Fn fn) {
  if (count <= 0) return {};
  uint32_t generation = 0;
  Detail::JobSlot* slot = Detail::AcquireSlot(generation);
  if (slot == nullptr) {
    for (int i = 0; i < count; ++i) fn(i);
    return {};
  }
  Detail::BodyOf(slot) = [fn](int begin, int end) {
    for (int i = begin; i < end; ++i) fn(i);
  };
  Detail::Launch(slot, count, batch < 1 ? 1 : batch);
  return JobHandle{slot, generation};
}

// Threads that run job batches (1 in builds without threads).
int WorkerCount();

}  // namespace Engine::Jobs
