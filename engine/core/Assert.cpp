/*
 * Turns a failed check into text and picks its outcome: counted and logged under a live capture,
 * fatal in debug builds, logged and passed over in release. Captures form a stack through
 * g_capture, so they must die in reverse order of creation.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

#include "engine/log/Log.h"

namespace Engine {
namespace {
AssertCapture* g_capture = nullptr;
}

AssertCapture::AssertCapture() : previous_(g_capture) {
  g_capture = this;
}
AssertCapture::~AssertCapture() {
  g_capture = previous_;
}

namespace Detail {

bool AssertFailed(std::atomic<bool>& reported, const char* condition, std::string_view message, const char* file,
                  int line) {
  const std::string text =
      std::string(message) + " (" + condition + " failed at " + file + ":" + std::to_string(line) + ")";
  if (AssertCapture* capture = g_capture) {
    ++capture->count_;
    capture->lastMessage_ = std::string(message);
    Log::Write(LogLevel::Error, "assert.failed", text);
    return false;
  }
#ifndef NDEBUG
  (void)reported;
  // Straight to stderr: a test may have silenced the log, and this is the last line.
  std::fprintf(stderr, "assertion failed: %s\n", text.c_str());
  std::fflush(stderr);
  std::abort();
#else
  // exchange returns the old flag, so one failure per call site gets through, even when threads
  // race.
  if (!reported.exchange(true)) Log::Write(LogLevel::Error, "assert.failed", text);
  return false;
#endif
}

}  // namespace Detail
}  // namespace Engine
