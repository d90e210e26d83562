#include "engine/storage/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace Engine::Storage {
namespace {

std::string Reason(const std::string& step, const std::string& path) {
  return step + " " + path + ": " + std::strerror(errno);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename is durable only once the folder's entry is on the disk.
void SyncFolder(const std::string& path) {
  const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace

ReadStatus ReadFile(const std::string& path, std::vector<uint8_t>& out, std::string& error) {
  out.clear();
  // Non-blocking, so a pipe put in the file's place is refused below instead
  // of waiting for a writer; reads of a regular file do not notice the flag.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return ReadStatus::Missing;
    error = Reason("cannot open", path);
    return ReadStatus::Failed;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "cannot read " + path + ": not a regular file";
    ::close(fd);
    return ReadStatus::Failed;
  }
  out.reserve(static_cast<size_t>(st.st_size));
  uint8_t buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = Reason("cannot read", path);
      ::close(fd);
      out.clear();
      return ReadStatus::Failed;
    }
    out.insert(out.end(), buffer, buffer + n);
  }
  ::close(fd);
  return ReadStatus::Ok;
}

ReadStatus ReadTextFile(const std::string& path, std::string& out, std::string& error) {
  std::vector<uint8_t> bytes;
  const ReadStatus status = ReadFile(path, bytes, error);
  out.assign(bytes.begin(), bytes.end());
  return status;
}

std::string TempPathFor(const std::string& path) { return path + ".tmp"; }

bool WriteFileAtomic(const std::string& path, const void* data, size_t size, std::string& error) {
  // The rename below replaces whatever the path names. Over a device, a pipe
  // or a socket that would swap a node of the system for a plain file (a
  // write to /dev/full as root). A folder needs no check: a rename over it fails.
  if (struct stat st {}; ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    error = path + " is not a regular file; it is left as it is";
    return false;
  }
  const std::string temp = TempPathFor(path);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Reason("cannot create", temp);
    return false;
  }
  auto fail = [&](const char* step) {
    error = Reason(step, temp);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  };
  const auto* p = static_cast<const uint8_t*>(data);
  size_t left = size;
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("cannot write");
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) return fail("cannot flush");
  if (::close(fd) != 0) {
    error = Reason("cannot close", temp);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = Reason("cannot replace " + path + " by", temp);
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(path);
  return true;
}

bool RemoveStaleTemp(const std::string& path) { return ::unlink(TempPathFor(path).c_str()) == 0; }

std::string TimestampNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return stamp;
}

namespace {
// "<path>.damaged-YYYYMMDD-HHMMSS", or with "-2", "-3"... when that is taken.
std::string AsideName(const std::string& path) {
  const std::string stamp = TimestampNow();
  std::string target = path + ".damaged-" + stamp;
  for (int n = 2; FileExists(target); ++n) target = path + ".damaged-" + stamp + "-" + std::to_string(n);
  return target;
}
}  // namespace

std::string CopyAside(const std::string& path, std::string& error) {
  std::vector<uint8_t> bytes;
  if (ReadFile(path, bytes, error) != ReadStatus::Ok) {
    if (error.empty()) error = "cannot copy " + path + ": it does not exist";
    return {};
  }
  const std::string target = AsideName(path);
  if (!WriteFileAtomic(target, bytes, error)) return {};
  return target;
}

std::string MoveAside(const std::string& path, std::string& error) {
  const std::string target = AsideName(path);
  if (::rename(path.c_str(), target.c_str()) != 0) {
    error = Reason("cannot move aside", path);
    return {};
  }
  SyncFolder(path);
  return target;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool DeleteFile(const std::string& path, std::string& error) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  error = Reason("cannot delete", path);
  return false;
}

}  // namespace Engine::Storage
