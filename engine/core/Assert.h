#pragma once
// The engine's one check for programmer errors: a caller broke a rule it
// could have kept (a parent cycle, a loop scheduled off the main thread, a
// world stepped inside another). The message says how to fix the caller.
//
//   if (!ENGINE_ASSERT(parent != this, "parent an object to another object, not to itself")) return;
//
// Debug builds stop at the first failure, with the message, file and line on
// stderr. Release builds log the message once per call site (id
// "assert.failed") and go on, so the code right after the check must be the
// safe way out: return, skip, or clamp. The macro is an expression that is
// true when the condition holds.
//
// Tests that want to see the safe way out in a debug build hold an
// AssertCapture: while it lives, failures are counted and logged instead of
// stopping.
#include <atomic>
#include <string>
#include <string_view>

namespace Engine {

namespace Detail {
// Reports a failed check; returns false so the macro reads as the condition.
bool AssertFailed(std::atomic<bool>& reported, const char* condition, std::string_view message, const char* file,
                  int line);
}  // namespace Detail

// While alive, failed checks are recorded and logged on every failure, and
// never stop the program. Nestable; main thread only.
class AssertCapture {
 public:
  AssertCapture();
  ~AssertCapture();
  AssertCapture(const AssertCapture&) = delete;
  AssertCapture& operator=(const AssertCapture&) = delete;

  int Count() const { return count_; }
  const std::string& LastMessage() const { return lastMessage_; }

 private:
  friend bool Detail::AssertFailed(std::atomic<bool>&, const char*, std::string_view, const char*, int);
  int count_ = 0;
  std::string lastMessage_;
  AssertCapture* previous_ = nullptr;
};

}  // namespace Engine

// Each expansion keeps its own "already reported" flag, so a release build
// logs a repeated mistake once instead of once per frame.
#define ENGINE_ASSERT(condition, message)                                          \
  (static_cast<bool>(condition) || ::Engine::Detail::AssertFailed(                 \
                                       []() -> std::atomic<bool>& {                \
                                         static std::atomic<bool> reported{false}; \
                                         return reported;                          \
                                       }(),                                        \
                                       #condition, message, __FILE__, __LINE__))
