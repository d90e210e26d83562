/*
 * Sends each report to up to two places, both decided in Write: an entry in the innermost living
 * capture and a line on stderr. The level helpers reach Write with an empty id. The capture
 * pointer and the stderr settings are plain globals without a lock, so calls from several threads
 * at once would race.
 */
#include "engine/log/Log.h"

#include <cstdio>

namespace Engine {
namespace {
LogCapture* g_capture = nullptr;
LogLevel g_stderrLevel = LogLevel::Info;
bool g_stderrEnabled = true;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, {}, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, {}, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, {}, text); }

void Log::Write(LogLevel level, std::string_view id, std::string_view text) {
  if (g_capture != nullptr) {
    g_capture->entries_.push_back({level, std::string(id), std::string(text)});
  }
  // The level and the switch filter stderr alone: the entry is already captured by now, so a quiet
  // test run can still count its lines.
  if (g_stderrEnabled && level >= g_stderrLevel) {
    if (id.empty()) {
      std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    } else {
      std::fprintf(stderr, "[%s] %.*s: %.*s\n", LevelName(level), static_cast<int>(id.size()), id.data(),
                   static_cast<int>(text.size()), text.data());
    }
  }
}

void Log::SetStderrLevel(LogLevel level) { g_stderrLevel = level; }
void Log::SetStderrEnabled(bool enabled) { g_stderrEnabled = enabled; }

// Captures stack through previous_, and the newest takes the lines. Destroy them in reverse order
// of creation, or g_capture ends up pointing at a dead one.
LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = previous_; }

int LogCapture::Count(std::string_view idOrText) const {
  int n = 0;
  for (const LogEntry& e : entries_) n += (e.id == idOrText || e.text == idOrText) ? 1 : 0;
  return n;
}

int LogCapture::CountContaining(std::string_view fragment) const {
  int n = 0;
  for (const LogEntry& e : entries_) {
    n += (e.text.find(fragment) != std::string::npos || e.id.find(fragment) != std::string::npos) ? 1 : 0;
  }
  return n;
}

int LogCapture::CountLevel(LogLevel level) const {
  int n = 0;
  for (const LogEntry& e : entries_) n += e.level == level ? 1 : 0;
  return n;
}

}  // namespace Engine
