#include "engine/time/Routine.h"

#include <exception>

#include "engine/log/Log.h"

namespace Engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  // A nested routine hands control back to the routine that awaited it; a
  // top-level one stays suspended at its end for the scheduler to destroy.
  if (h.promise().continuation) return h.promise().continuation;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  Log::Write(LogLevel::Error, "routine.exception", "a routine threw; routines must not throw");
  std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> awaiting) noexcept {
  handle_.promise().continuation = awaiting;
  return handle_;
}

}  // namespace Engine
