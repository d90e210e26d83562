#pragma once
// Routines are C++20 coroutines that a Behaviour owns and the world resumes:
//
//   Engine::Routine FlashRoutine() {
//     SetOverlay(red);
//     co_await Engine::WaitForSeconds{0.1f};
//     SetOverlay(clear);
//   }
//   StartRoutine(FlashRoutine());
//
// A routine runs at once until its first wait. It may await another Routine,
// which then runs to its end first. Stopping a routine (or disabling or
// destroying its owner) destroys its frame: locals are destructed, nothing
// after the wait runs.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace Engine {

class Behaviour;
class RoutineScheduler;

class Routine {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool IsValid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it inside the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> Release() {
    auto h = handle_;
    handle_ = {};
    return h;
  }
  std::coroutine_handle<promise_type> handle_;
};

// A started routine. Stale handles (finished or stopped) are harmless.
struct RoutineHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool IsNull() const { return generation == 0; }
  bool operator==(const RoutineHandle&) const = default;
};

enum class RoutineWait : uint8_t { None, NextFrame, ScaledSeconds, RealSeconds, FixedStep, Until };

namespace Detail {
// Called by the awaiters below; they know nothing of the scheduler's storage.
void SuspendCurrentRoutine(std::coroutine_handle<> leaf, RoutineWait wait, double seconds,
                           std::function<bool()> condition);
}  // namespace Detail

// Resumes in the next frame's routine step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const { Detail::SuspendCurrentRoutine(h, RoutineWait::NextFrame, 0, {}); }
  void await_resume() const noexcept {}
};

// Resumes once `seconds` of scaled game time have passed (stands still at time scale 0).
struct WaitForSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    Detail::SuspendCurrentRoutine(h, RoutineWait::ScaledSeconds, seconds, {});
  }
  void await_resume() const noexcept {}
};

// Resumes once `seconds` of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    Detail::SuspendCurrentRoutine(h, RoutineWait::RealSeconds, seconds, {});
  }
  void await_resume() const noexcept {}
};

// Resumes right after the next fixed step (physics and its contacts done).
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const { Detail::SuspendCurrentRoutine(h, RoutineWait::FixedStep, 0, {}); }
  void await_resume() const noexcept {}
};

// Resumes in the first routine step where the condition holds (checked every frame).
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition && condition(); }
  void await_suspend(std::coroutine_handle<> h) { Detail::SuspendCurrentRoutine(h, RoutineWait::Until, 0, std::move(condition)); }
  void await_resume() const noexcept {}
};

}  // namespace Engine
