// A web address reaches the system's opener as one argument of an argument
// vector and nothing else: only https addresses are passed on, and the real
// launcher never lets a shell read the address.
#include "engine/platform/OpenUrl.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"

namespace {

// Records argument vectors instead of starting programs, so OpenUrl's filter can be tested without
// a browser: an accepted address gives one call, a refused one gives none. The later tests use the
// real launcher, with a script placed first on PATH under the opener's name. The results keep a
// refused address apart from an opener that could not start.
struct RecordingLauncher {
  std::vector<std::vector<std::string>> calls;
  bool result = true;
  Engine::ProgramLauncher Get() {
    // The returned function captures this, so the recorder must outlive it.
    return [this](const std::vector<std::string>& argv) {
      calls.push_back(argv);
      return result;
    };
  }
};

TEST(OpenUrlTest, OnlyPlainHttpsAddressesReachTheOpener) {
  struct Case {
    const char* url;
    bool accepted;
  };
  const Case cases[] = {
      {"https://brannoch.example/privacy", true},
      {"HTTPS://brannoch.example/privacy?lang=fr#top", true},
      {"https://brannoch.example", true},
      {"http://brannoch.example/privacy", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"https://?q", false},
      {" https://brannoch.example", false},
      {"https://brannoch.example/a b", false},
      {"https://brannoch.example/\n--new-window", false},
      {"https://brannoch.example/\xc3\xa9", false},
      {"", false},
      {"-https://brannoch.example", false},
      {"xdg-open https://brannoch.example", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    Engine::LogCapture logs;
    RecordingLauncher launcher;
    const Engine::OpenUrlResult result = Engine::OpenUrl(c.url, launcher.Get());
    if (c.accepted) {
      EXPECT_EQ(result, Engine::OpenUrlResult::Opened);
      ASSERT_EQ(launcher.calls.size(), 1u);
      // The address arrives exactly as given, upper-case scheme included.
      EXPECT_EQ(launcher.calls[0], (std::vector<std::string>{"xdg-open", c.url}));
    } else {
      EXPECT_EQ(result, Engine::OpenUrlResult::Refused);
      EXPECT_TRUE(launcher.calls.empty());
      EXPECT_EQ(logs.Count("platform.url_refused"), 1);
    }
  }
}

TEST(OpenUrlTest, ATooLongAddressIsRefused) {
  RecordingLauncher launcher;
  // 3025 characters, each of them acceptable, so only the length can cause the refusal.
  const std::string url = "https://brannoch.example/" + std::string(3000, 'a');
  EXPECT_EQ(Engine::OpenUrl(url, launcher.Get()), Engine::OpenUrlResult::Refused);
  EXPECT_TRUE(launcher.calls.empty());
}

TEST(OpenUrlTest, AnOpenerThatCannotStartIsReportedAsSuch) {
  Engine::LogCapture logs;
  RecordingLauncher launcher;
  // The address itself is valid, so this failure must come back as LaunchFailed, not Refused.
  launcher.result = false;
  EXPECT_EQ(Engine::OpenUrl("https://brannoch.example", launcher.Get()), Engine::OpenUrlResult::LaunchFailed);
  EXPECT_EQ(logs.Count("platform.url_not_opened"), 1);
  EXPECT_EQ(logs.Count("platform.url_opened"), 0);
}

// A stand-in xdg-open on PATH that writes its arguments to a file. If any
// shell read the address, the `$(...)` and `;` in it would run commands.
class RealLauncherTest : public ::testing::Test {
 protected:
  RealLauncherTest() {
    folder = std::filesystem::temp_directory_path() / ("brannoch_open_url_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "bin");
    const std::filesystem::path opener = folder / "bin" / "xdg-open";
    // The script writes the argument count and then each argument on its own line. It writes to
    // args.tmp and renames it afterwards, so that args appears only once it is complete;
    // WaitForArguments relies on this, as it checks for existence alone.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << (folder / "args.tmp").string()
                          << "\"\nmv \"" << (folder / "args.tmp").string() << "\" \"" << (folder / "args").string()
                          << "\"\n";
    // The file must be executable to be launched, and the stream above has already closed it;
    // Linux refuses to run a file that is open for writing.
    chmod(opener.c_str(), 0755);
    const char* path = std::getenv("PATH");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    savedPath = path != nullptr ? path : "";
    setenv("PATH", ((folder / "bin").string() + ":" + savedPath).c_str(), 1);
  }
  ~RealLauncherTest() override {
    setenv("PATH", savedPath.c_str(), 1);
    std::filesystem::remove_all(folder);
  }
  // The opener runs detached: wait for its file.
  std::string WaitForArguments() {
    // Waits at most 200 * 25 ms, which is 5 seconds. After that the text comes back empty and the
    // caller's comparison fails.
    for (int i = 0; i < 200 && !std::filesystem::exists(folder / "args"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    std::ifstream in(folder / "args");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path folder;
  std::string savedPath;
};

TEST_F(RealLauncherTest, TheAddressIsOneArgumentAndNoShellReadsIt) {
  // In a shell ${IFS} expands to whitespace, which would give touch its argument without a literal
  // space, a character OpenUrl refuses.
  const std::string url = "https://brannoch.example/a;touch${IFS}" + (folder / "pwned").string() + "$(id)`id`&x=|y";
  EXPECT_EQ(Engine::OpenUrl(url), Engine::OpenUrlResult::Opened);
  // The leading 1 is the argument count; the address follows with nothing expanded or split off.
  EXPECT_EQ(WaitForArguments(), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
}

TEST_F(RealLauncherTest, AMissingProgramIsAFailureNotALaunch) {
  Engine::LogCapture logs;
  // The launch is detached, yet a missing program must still be reported to the caller.
  EXPECT_FALSE(Engine::LaunchDetached({"brannoch-no-such-opener", "https://brannoch.example"}));
  EXPECT_EQ(logs.Count("platform.launch_not_found"), 1);
  // An empty vector names no program to start.
  EXPECT_FALSE(Engine::LaunchDetached({}));
}

TEST_F(RealLauncherTest, AProgramThatCannotBeExecutedIsAFailure) {
  const std::filesystem::path broken = folder / "bin" / "not-a-program";
  // The file exists and is executable but is no valid ELF image, so it fails at execution rather
  // than at lookup. The literal is split because E is a hex digit and would otherwise be read as
  // part of the \x escape.
  std::ofstream(broken) << "\x7f"
                        << "ELF garbage";
  chmod(broken.c_str(), 0755);
  Engine::LogCapture logs;
  EXPECT_FALSE(Engine::LaunchDetached({broken.string()}));
  EXPECT_EQ(logs.Count("platform.launch_failed"), 1);
}

}  // namespace
