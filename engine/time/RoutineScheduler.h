#pragma once
// Keeps every running routine, resumes them at the frame's routine step (and
// after fixed steps), and destroys them when they end or are stopped.
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace Engine {

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Behaviour& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(Behaviour& owner);
  void StopEverything();
  bool IsRunning(RoutineHandle handle) const;
  size_t RunningCount() const;

  // Called by the world with the frame's clocks.
  void BeginFrame(uint64_t frame, double scaledTime, double realTime);
  void ResumeFrame();
  void ResumeAfterFixedStep(uint64_t fixedStep);

  // Used by the awaiters through Detail::SuspendCurrentRoutine.
  void SuspendCurrent(std::coroutine_handle<> leaf, RoutineWait wait, double seconds, std::function<bool()> condition);

 private:
  struct Entry {
    uint32_t generation = 1;
    bool used = false;
    bool running = false;
    bool stopRequested = false;
    RoutineWait wait = RoutineWait::None;
    Behaviour* owner = nullptr;
    std::coroutine_handle<Routine::promise_type> top;
    std::coroutine_handle<> leaf;
    double target = 0.0;
    uint64_t suspendedFrame = 0;
    uint64_t suspendedStep = 0;
    std::function<bool()> condition;
  };

  void Resume(uint32_t index);
  void Release(uint32_t index);
  void Compact();

  std::vector<Entry> entries_{1};   // slot 0 unused so a zero handle is null
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> releasedSlots_;
  std::vector<uint32_t> order_;     // live slots in start order
  bool orderDirty_ = false;
  uint64_t frame_ = 0;
  uint64_t fixedStep_ = 0;
  double scaledTime_ = 0.0;
  double realTime_ = 0.0;
  int current_ = -1;                // slot being resumed, -1 outside routines
};

}  // namespace Engine
