#pragma once
// Opening a web address in the player's browser. The address reaches the
// system's opener as one argument of an argument vector, never through a
// shell, so nothing in it is ever read as a command; and only https
// addresses are accepted, so a build setting or a content typo cannot turn
// the call into opening a local file or another program's scheme.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Starts a program from an argument vector (argv[0] the program, looked up
// in PATH when it has no slash) and returns at once, without waiting for it
// to end. True when the program was started.
using ProgramLauncher = std::function<bool(const std::vector<std::string>& argv)>;

// The desktop's launcher: fork and exec (no shell), the program detached
// from us so it is never left a zombie and outlives the game if it likes;
// inherited descriptors are closed on exec. False, with a log line, when the
// program cannot be found or started.
bool LaunchDetached(const std::vector<std::string>& argv);

enum class OpenUrlResult {
  Opened,        // the opener was started
  Refused,       // not an https address we accept; logged
  LaunchFailed,  // the opener could not be started; logged
};

// True for "https://host[...]" in printable ASCII without spaces, at most
// 2048 characters (the scheme in any case).
bool IsAcceptedHttpsUrl(std::string_view url);

// Opens `url` with the system's opener ("xdg-open" on Linux) through
// `launcher`; tests pass their own to see the argument vector.
OpenUrlResult OpenUrl(std::string_view url, const ProgramLauncher& launcher = LaunchDetached);

}  // namespace Engine
