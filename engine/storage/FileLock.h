#pragma once
// "The file is locked": an advisory lock beside the file ("<path>.lock",
// flock), held by whoever is writing it (the game while it saves, the tool
// while it edits). The lock file stays in place; only the lock comes and goes.
#include <chrono>
#include <string>

namespace Engine::Storage {

class FileLock {
 public:
  FileLock() = default;
  // Tries once, without waiting; IsHeld() tells whether it worked.
  explicit FileLock(const std::string& path);
  // Tries until another holder lets go, for at most `wait` (tested every
  // 10 ms): for a write that must not be skipped, such as the one on quit.
  FileLock(const std::string& path, std::chrono::milliseconds wait);
  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool IsHeld() const { return fd_ >= 0; }
  // Not held because another holder has it (rather than an error).
  bool IsBusy() const { return busy_; }
  // Why it is not held; when busy, it names the lock file the other holder has.
  const std::string& Error() const { return error_; }
  void Release();

 private:
  bool TryOnce(const std::string& lockPath);
  int fd_ = -1;
  bool busy_ = false;
  std::string error_;
};

// False when the file does not exist; otherwise true while another holder
// (another process, or another FileLock of this one) has its lock.
bool IsFileLocked(const std::string& path);

}  // namespace Engine::Storage
