#include "engine/platform/OpenUrl.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/log/Log.h"

extern char** environ;

namespace Engine {
namespace {

constexpr size_t MAX_URL_LENGTH = 2048;

// The program's full path, found before forking: after a fork in a program
// with threads the child may only make async-signal-safe calls, and a PATH
// search allocates.
std::string ResolveProgram(const std::string& program) {
  if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0 ? program : std::string();
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr && *path != '\0' ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    if (!folder.empty()) {
      std::string candidate = std::string(folder) + "/" + program;
      if (access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate)) return candidate;
    }
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return {};
}

// Only async-signal-safe calls from here until exec: close_range, execve, write, _exit.
[[noreturn]] void ExecInChild(const char* file, char* const* argv, int errorPipe) {
  // Descriptors we hold (save lock, sound device, GL) must not outlive us in the browser.
#if defined(SYS_close_range)
  syscall(SYS_close_range, 3U, ~0U, 4U /* CLOSE_RANGE_CLOEXEC */);
#endif
  execve(file, argv, environ);
  const int error = errno;
  ssize_t ignored = write(errorPipe, &error, sizeof error);
  (void)ignored;
  _exit(127);
}

}  // namespace

bool LaunchDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) {
    Log::Write(LogLevel::Error, "platform.launch_empty", "no program to start");
    return false;
  }
  const std::string file = ResolveProgram(argv[0]);
  if (file.empty()) {
    Log::Write(LogLevel::Warning, "platform.launch_not_found", "program '" + argv[0] + "' not found in PATH");
    return false;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  int errorPipe[2];
  if (pipe2(errorPipe, O_CLOEXEC) != 0) {
    Log::Write(LogLevel::Warning, "platform.launch_failed", "cannot start '" + argv[0] + "': " + std::strerror(errno));
    return false;
  }
  // Fork twice: the middle child exits at once and we reap it here, so the
  // program is adopted by init and never waits as our zombie.
  const pid_t middle = fork();
  if (middle == 0) {
    close(errorPipe[0]);
    const pid_t program = fork();
    if (program == 0) ExecInChild(file.c_str(), args.data(), errorPipe[1]);
    _exit(program < 0 ? 1 : 0);
  }
  close(errorPipe[1]);
  int status = 0;
  bool started = middle > 0;
  if (started) {
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    started = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  // The pipe closes on a successful exec and carries errno from a failed one.
  int execError = 0;
  ssize_t got = 0;
  if (started) {
    do {
      got = read(errorPipe[0], &execError, sizeof execError);
    } while (got < 0 && errno == EINTR);
  }
  close(errorPipe[0]);
  if (!started || got > 0) {
    const std::string why = got > 0 ? std::strerror(execError) : "fork failed";
    Log::Write(LogLevel::Warning, "platform.launch_failed", "cannot start '" + argv[0] + "': " + why);
    return false;
  }
  return true;
}

bool IsAcceptedHttpsUrl(std::string_view url) {
  constexpr std::string_view SCHEME = "https://";
  if (url.size() <= SCHEME.size() || url.size() > MAX_URL_LENGTH) return false;
  for (size_t i = 0; i < SCHEME.size(); ++i) {
    const char c = url[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != SCHEME[i]) return false;
  }
  for (const char c : url) {
    if (c <= ' ' || c > '~') return false;  // controls, spaces, non-ASCII: percent-encode them
  }
  // A host must follow: not "https:///path", "https://?x" or "https://#x".
  const char first = url[SCHEME.size()];
  return first != '/' && first != '?' && first != '#' && first != '@' && first != ':';
}

OpenUrlResult OpenUrl(std::string_view url, const ProgramLauncher& launcher) {
  if (!IsAcceptedHttpsUrl(url)) {
    // The address itself is not logged: it may be anything.
    Log::Write(
        LogLevel::Warning, "platform.url_refused",
        "refused to open an address that is not a plain https address (" + std::to_string(url.size()) + " characters)");
    return OpenUrlResult::Refused;
  }
  if (!launcher || !launcher({"xdg-open", std::string(url)})) {
    Log::Write(LogLevel::Warning, "platform.url_not_opened", "the browser could not be started for an https address");
    return OpenUrlResult::LaunchFailed;
  }
  Log::Write(LogLevel::Info, "platform.url_opened", "opened an https address in the browser");
  return OpenUrlResult::Opened;
}

}  // namespace Engine
