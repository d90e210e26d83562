/*
 * Runs coroutines by keeping each in a reusable slot and resuming it when its wait is over. Start
 * runs a routine at once up to its first wait; that wait comes back through SuspendCurrentRoutine
 * into SuspendCurrent, which notes it in the slot being resumed. BeginFrame has to set the clocks
 * before ResumeFrame tests them, while ResumeAfterFixedStep serves fixed-step waits. Resuming or
 * destroying a routine can re-enter the scheduler, so the loops go by index and Resume fetches its
 * entry again afterwards.
 */
#include "engine/time/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {
RoutineScheduler* g_resuming = nullptr;  // the scheduler whose routine is running now
}

void Detail::SuspendCurrentRoutine(std::coroutine_handle<> leaf, RoutineWait wait, double seconds,
                                   std::function<bool()> condition) {
  if (g_resuming == nullptr) {
    Log::Write(LogLevel::Error, "routine.no_scheduler",
               "a routine waited outside the scheduler; start it with Behaviour::StartRoutine");
    return;
  }
  g_resuming->SuspendCurrent(leaf, wait, seconds, std::move(condition));
}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

// The routine's first stretch runs inside this call, so the returned handle can already be stale
// if it finished without waiting. The handle is built before Resume because Release changes the
// generation.
RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  if (!routine.IsValid()) return {};
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(entries_.size());
    entries_.push_back({});
  }
  Entry& e = entries_[index];
  e.used = true;
  e.owner = &owner;
  e.top = routine.Release();
  e.leaf = e.top;
  e.wait = RoutineWait::None;
  e.stopRequested = false;
  ++owner.routineCount_;
  order_.push_back(index);
  const RoutineHandle handle{index, e.generation};
  Resume(index);
  return handle;
}

// A running routine may start another, so the previous scheduler and slot are saved and put back.
// If slot 2 starts slot 3, current_ goes 2, 3, 2, and the next wait of slot 2 lands in its own
// entry.
void RoutineScheduler::Resume(uint32_t index) {
  RoutineScheduler* previousScheduler = g_resuming;
  const int previousCurrent = current_;
  g_resuming = this;
  current_ = static_cast<int>(index);
  {
    Entry& e = entries_[index];
    // A wait still None after the resume shows that the routine suspended without passing through
    // SuspendCurrent.
    e.wait = RoutineWait::None;
    e.condition = nullptr;
    e.running = true;
  }
  std::coroutine_handle<> leaf = entries_[index].leaf;
  leaf.resume();  // may start or stop other routines and grow entries_
  g_resuming = previousScheduler;
  current_ = previousCurrent;

  Entry& e = entries_[index];
  e.running = false;
  if (e.top.done() || e.stopRequested) {
    Release(index);
  } else if (e.wait == RoutineWait::None) {
    Log::Write(LogLevel::Error, "routine.foreign_await",
               "a routine awaited something that is not a routine wait; it was stopped");
    Release(index);
  }
}

void RoutineScheduler::SuspendCurrent(std::coroutine_handle<> leaf, RoutineWait wait, double seconds,
                                      std::function<bool()> condition) {
  if (current_ < 0) {
    Log::Write(LogLevel::Error, "routine.no_scheduler", "a routine waited while no routine was running");
    return;
  }
  Entry& e = entries_[static_cast<size_t>(current_)];
  e.leaf = leaf;
  e.wait = wait;
  // A routine suspended in frame 7 is skipped while frame_ is 7 and can resume from frame 8, so
  // even a wait of 0 seconds lasts until a later frame.
  e.suspendedFrame = frame_;
  e.suspendedStep = fixedStep_;
  e.condition = std::move(condition);
  // At scaled time 12.0 a wait of 1.5 seconds gives a target of 13.5; the first later frame at or
  // past it resumes the routine.
  if (wait == RoutineWait::ScaledSeconds) e.target = scaledTime_ + seconds;
  if (wait == RoutineWait::RealSeconds) e.target = realTime_ + seconds;
}

void RoutineScheduler::Release(uint32_t index) {
  Entry& e = entries_[index];
  if (!e.used) return;
  auto top = e.top;
  Behaviour* owner = e.owner;
  e.used = false;
  e.top = {};
  e.leaf = {};
  e.wait = RoutineWait::None;
  e.condition = nullptr;
  e.owner = nullptr;
  // Makes old handles stale. On wrap-around 0 is skipped, so 4294967295 is followed by 1.
  if (++e.generation == 0) e.generation = 1;
  // The slot is reused only after the order list forgets it (Compact).
  releasedSlots_.push_back(index);
  orderDirty_ = true;
  if (owner != nullptr && owner->routineCount_ > 0) --owner->routineCount_;
  // Destroying the frame runs the destructors of its locals, which may stop
  // other routines: the slot is already free by now.
  if (top) top.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (handle.IsNull() || handle.index >= entries_.size()) return;
  Entry& e = entries_[handle.index];
  if (!e.used || e.generation != handle.generation) return;
  // A frame must not be destroyed while its code is on the call stack, so Resume does it once
  // control returns.
  if (e.running) {
    e.stopRequested = true;  // destroyed when its resume returns
  } else {
    Release(handle.index);
  }
}

void RoutineScheduler::StopAll(Behaviour& owner) {
  if (owner.routineCount_ == 0) return;
  // The size is read again on each pass because destructors run by Release may start routines,
  // which appends to order_.
  for (size_t i = 0; i < order_.size(); ++i) {
    const uint32_t index = order_[i];
    Entry& e = entries_[index];
    if (!e.used || e.owner != &owner) continue;
    if (e.running) {
      e.stopRequested = true;
    } else {
      Release(index);
    }
  }
}

void RoutineScheduler::StopEverything() {
  for (size_t i = 0; i < order_.size(); ++i) {
    const uint32_t index = order_[i];
    if (entries_[index].used && !entries_[index].running) Release(index);
  }
  Compact();
}

// False from the moment a stop is requested, though the frame lives on until its resume returns.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (handle.IsNull() || handle.index >= entries_.size()) return false;
  const Entry& e = entries_[handle.index];
  return e.used && e.generation == handle.generation && !e.stopRequested;
}

size_t RoutineScheduler::RunningCount() const {
  size_t n = 0;
  for (uint32_t index : order_) n += entries_[index].used ? 1 : 0;
  return n;
}

void RoutineScheduler::BeginFrame(uint64_t frame, double scaledTime, double realTime) {
  frame_ = frame;
  scaledTime_ = scaledTime;
  realTime_ = realTime;
}

void RoutineScheduler::ResumeFrame() {
  Compact();
  // Only routines that waited before this step; ones started or suspended
  // during it wait for the next frame.
  const size_t count = order_.size();
  // The second test covers order_ shrinking when a routine calls StopEverything, which compacts
  // it.
  for (size_t i = 0; i < count && i < order_.size(); ++i) {
    const uint32_t index = order_[i];
    Entry& e = entries_[index];
    if (!e.used || e.running || e.stopRequested || e.suspendedFrame >= frame_) continue;
    bool due = false;
    switch (e.wait) {
      case RoutineWait::NextFrame: due = true; break;
      case RoutineWait::ScaledSeconds: due = scaledTime_ >= e.target; break;
      case RoutineWait::RealSeconds: due = realTime_ >= e.target; break;
      case RoutineWait::Until: due = !e.condition || e.condition(); break;
      case RoutineWait::FixedStep:
      case RoutineWait::None: break;
    }
    // The condition may have stopped this very routine.
    if (due && entries_[index].used && !entries_[index].stopRequested) Resume(index);
  }
  Compact();
}

// Waits noted after step 40 carry 40 and are passed over until this is called with 41 or more.
void RoutineScheduler::ResumeAfterFixedStep(uint64_t fixedStep) {
  fixedStep_ = fixedStep;
  const size_t count = order_.size();
  for (size_t i = 0; i < count && i < order_.size(); ++i) {
    const uint32_t index = order_[i];
    Entry& e = entries_[index];
    if (!e.used || e.running || e.wait != RoutineWait::FixedStep || e.suspendedStep >= fixedStep) continue;
    Resume(index);
  }
}

// The order list drops dead slots before they become free. Were slot 5 reused while still listed,
// it would look used again and stand in order_ twice.
void RoutineScheduler::Compact() {
  if (!orderDirty_) return;
  order_.erase(std::remove_if(order_.begin(), order_.end(), [this](uint32_t i) { return !entries_[i].used; }),
               order_.end());
  freeSlots_.insert(freeSlots_.end(), releasedSlots_.begin(), releasedSlots_.end());
  releasedSlots_.clear();
  orderDirty_ = false;
}

}  // namespace Engine
