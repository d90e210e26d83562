#pragma once
// The engine's and the game's only way to report. Failures are logged, never
// thrown: each line has a level, a stable id ("content.unknown_field") that
// tests and tools can count, and the text a person reads.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string id;    // stable identifier, may be empty for the game's fixed texts
  std::string text;  // the line as written
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view id, std::string_view text);

// Lines at this level and above reach stderr (tests lower the noise).
void SetStderrLevel(LogLevel level);
void SetStderrEnabled(bool enabled);
}  // namespace Log

// Collects every line written while it lives (nestable). Tests assert on it.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  int Count(std::string_view idOrText) const;  // entries whose id or text equals it
  int CountContaining(std::string_view fragment) const;
  int CountLevel(LogLevel level) const;
  bool Contains(std::string_view fragment) const { return CountContaining(fragment) > 0; }
  void Clear() { entries_.clear(); }

 private:
  friend void Log::Write(LogLevel, std::string_view, std::string_view);
  std::vector<LogEntry> entries_;
  LogCapture* previous_ = nullptr;
};

}  // namespace Engine
