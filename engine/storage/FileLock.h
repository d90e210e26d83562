#pragma once
// "The file is locked": an advisory lock beside the file ("<path>.lock",
// flock), held by whoever is writing it (the game while it saves, the tool
// while it edits). The lock file stays in place; only the lock comes and goes.
#include <string>

namespace Engine::Storage {

class FileLock {
 public:
  FileLock() = default;
  // Tries once, without waiting; IsHeld() tells whether it worked.
  explicit FileLock(const std::string& path);
  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool IsHeld() const { return fd_ >= 0; }
  // Not held because another holder has it (rather than an error).
  bool IsBusy() const { return busy_; }
  const std::string& Error() const { return error_; }
  void Release();

 private:
  int fd_ = -1;
  bool busy_ = false;
  std::string error_;
};

// False when the file does not exist; otherwise true while another holder
// (another process, or another FileLock of this one) has its lock.
bool IsFileLocked(const std::string& path);

}  // namespace Engine::Storage
