/*
 * Holds an exclusive flock for as long as fd_ is open; fd_ is -1 whenever the lock is not held.
 * Both constructors go through TryOnce, and destruction or move assignment releases through
 * Release.
 */
#include "engine/storage/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/storage/File.h"

namespace Engine::Storage {

FileLock::FileLock(const std::string& path) { TryOnce(path + ".lock"); }

FileLock::FileLock(const std::string& path, std::chrono::milliseconds wait) {
  const std::string lockPath = path + ".lock";
  const auto deadline = std::chrono::steady_clock::now() + wait;
  // Only a busy lock is retried; any other error ends the wait at once. A zero wait still makes
  // one attempt.
  while (!TryOnce(lockPath) && busy_ && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

bool FileLock::TryOnce(const std::string& lockPath) {
  busy_ = false;
  fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error_ = "cannot open " + lockPath + ": " + std::strerror(errno);
    return false;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    busy_ = errno == EWOULDBLOCK;
    // The message is built before the close, which could change errno.
    error_ = busy_ ? lockPath + " is held by another writer" : "cannot lock " + lockPath + ": " + std::strerror(errno);
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  error_.clear();
  return true;
}

FileLock::~FileLock() { Release(); }

// Clearing the source's descriptor leaves one owner, so its destructor cannot drop the lock.
FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_), busy_(other.busy_), error_(std::move(other.error_)) { other.fd_ = -1; }

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = other.fd_;
    busy_ = other.busy_;
    error_ = std::move(other.error_);
    other.fd_ = -1;
  }
  return *this;
}

void FileLock::Release() {
  if (fd_ >= 0) {
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
  }
}

bool IsFileLocked(const std::string& path) {
  if (!FileExists(path)) return false;
  const int fd = ::open((path + ".lock").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;  // nobody ever locked it
  // A shared, non-blocking request fails while a writer holds the exclusive lock, yet probes do
  // not block each other.
  const bool locked = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return locked;
}

}  // namespace Engine::Storage
