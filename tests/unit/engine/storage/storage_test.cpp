#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/log/Log.h"
#include "engine/storage/File.h"
#include "engine/storage/FileLock.h"
#include "engine/storage/PreferenceStore.h"
#include "tests/fixtures/TempFolder.h"

namespace {

using namespace Engine::Storage;
namespace fs = std::filesystem;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(AtomicWrite, ReplacesTheFileAndLeavesNoTemporary) {
  Testing::TempFolder dir;
  const std::string path = dir.File("game_save");
  Put(path, "old");
  std::string error;
  ASSERT_TRUE(WriteFileAtomic(path, std::string_view("new contents"), error)) << error;
  EXPECT_EQ(Slurp(path), "new contents");
  EXPECT_FALSE(FileExists(TempPathFor(path)));
}

TEST(AtomicWrite, AFailedWriteKeepsThePreviousFileAndRemovesTheTemporary) {
  Testing::TempFolder dir;
  // The target is a folder with something in it: the rename must fail.
  const std::string path = dir.File("game_save");
  fs::create_directory(path);
  Put(path + "/inside", "keep");
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(path, std::string_view("x"), error));
  EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
  EXPECT_FALSE(FileExists(TempPathFor(path)));
  EXPECT_EQ(Slurp(path + "/inside"), "keep");
  // A folder that does not exist: the temporary cannot even be created.
  EXPECT_FALSE(WriteFileAtomic(dir.File("missing/game_save"), std::string_view("x"), error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

TEST(AtomicWrite, ANodeThatIsNotARegularFileIsNeverReplaced) {
  // A rename over a device or a pipe would put a plain file in its place.
  Testing::TempFolder dir;
  const std::string pipe = dir.File("game_save");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(pipe, std::string_view("x"), error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_FALSE(fs::exists(TempPathFor(pipe)));
  error.clear();
  EXPECT_FALSE(WriteFileAtomic("/dev/null", std::string_view("x"), error));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_FALSE(fs::exists(TempPathFor("/dev/null")));
}

TEST(AtomicWrite, ReadDistinguishesMissingFromFailed) {
  Testing::TempFolder dir;
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_EQ(ReadFile(dir.File("none"), bytes, error), ReadStatus::Missing);
  EXPECT_EQ(ReadFile(dir.Path(), bytes, error), ReadStatus::Failed);  // a folder
  EXPECT_FALSE(error.empty());
  // A pipe in the save's place is refused at once rather than waiting for a writer.
  const std::string pipe = dir.File("game_save");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  error.clear();
  EXPECT_EQ(ReadFile(pipe, bytes, error), ReadStatus::Failed);
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST(MoveAside, KeepsTheFileUnderADatedName) {
  Testing::TempFolder dir;
  const std::string path = dir.File("game_save");
  Put(path, "damaged");
  std::string error;
  const std::string first = MoveAside(path, error);
  ASSERT_FALSE(first.empty()) << error;
  EXPECT_EQ(first.rfind(path + ".damaged-", 0), 0u) << first;
  EXPECT_EQ(first.size(), path.size() + std::string(".damaged-20261223-101500").size());
  EXPECT_FALSE(FileExists(path));
  EXPECT_EQ(Slurp(first), "damaged");
  Put(path, "damaged again");  // the same second: a second name, nothing lost
  const std::string second = MoveAside(path, error);
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(Slurp(first), "damaged");
  EXPECT_EQ(Slurp(second), "damaged again");
}

TEST(CopyAside, KeepsACopyUnderADatedNameAndTheFileInPlace) {
  Testing::TempFolder dir;
  const std::string path = dir.File("game_save");
  Put(path, "holds a damaged record");
  std::string error;
  const std::string first = CopyAside(path, error);
  ASSERT_FALSE(first.empty()) << error;
  EXPECT_EQ(first.rfind(path + ".damaged-", 0), 0u) << first;
  EXPECT_EQ(Slurp(path), "holds a damaged record");
  EXPECT_EQ(Slurp(first), "holds a damaged record");
  const std::string second = CopyAside(path, error);  // the same second: a second name
  ASSERT_FALSE(second.empty()) << error;
  EXPECT_NE(first, second);
  EXPECT_FALSE(FileExists(TempPathFor(second)));
  EXPECT_TRUE(CopyAside(dir.File("none"), error).empty());
  EXPECT_NE(error.find("none"), std::string::npos) << error;
}

TEST(FileLock, IsVisibleToOtherOpenersUntilReleased) {
  Testing::TempFolder dir;
  const std::string path = dir.File("game_save");
  EXPECT_FALSE(IsFileLocked(path));  // no file
  Put(path, "x");
  EXPECT_FALSE(IsFileLocked(path));  // never locked
  {
    FileLock lock(path);
    ASSERT_TRUE(lock.IsHeld()) << lock.Error();
    EXPECT_TRUE(IsFileLocked(path));
    FileLock second(path);
    EXPECT_FALSE(second.IsHeld());
    EXPECT_TRUE(second.IsBusy());
    // The message names the holder's lock file, which is what a player can look for.
    EXPECT_EQ(second.Error(), path + ".lock is held by another writer");
  }
  EXPECT_FALSE(IsFileLocked(path));
}

// A lock that waits gets it as soon as the other holder lets go, and when
// the holder keeps it, gives up busy after its wait.
TEST(FileLock, AWaitingLockTakesItOnceTheHolderLetsGo) {
  Testing::TempFolder dir;
  const std::string path = dir.File("game_save");
  auto holder = std::make_unique<FileLock>(path);
  ASSERT_TRUE(holder->IsHeld());
  const FileLock impatient(path, std::chrono::milliseconds(30));
  EXPECT_FALSE(impatient.IsHeld());
  EXPECT_TRUE(impatient.IsBusy());

  std::atomic<bool> waiting{false};
  std::thread other([&] {
    while (!waiting.load()) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let the wait start polling
    holder.reset();
  });
  waiting = true;
  const FileLock patient(path, std::chrono::minutes(1));  // ends when the lock is free, not after a minute
  other.join();
  EXPECT_TRUE(patient.IsHeld()) << patient.Error();
}

TEST(PreferenceStore, PersistsAtomicallyAndReloads) {
  Testing::TempFolder dir;
  const std::string path = dir.File("preferences.json");
  {
    Engine::PreferenceStore store(path);
    store.SetString("language", "fr");
    store.SetInt("n", 7);
    store.SetFloat("f", 0.5f);
    ASSERT_TRUE(store.Save());
  }
  Engine::PreferenceStore again(path);
  EXPECT_EQ(again.GetString("language"), "fr");
  EXPECT_EQ(again.GetInt("n"), 7);
  EXPECT_EQ(again.GetFloat("f"), 0.5f);
  EXPECT_EQ(again.GetString("n", "dflt"), "dflt");  // wrong type: the default
  again.DeleteKey("n");
  EXPECT_FALSE(again.HasKey("n"));
  again.DeleteAll();
  EXPECT_FALSE(again.HasKey("language"));
}

TEST(PreferenceStore, ADamagedFileIsMovedAsideBeforeTheFirstWrite) {
  Testing::TempFolder dir;
  const std::string path = dir.File("preferences.json");
  Put(path, "{\"language\": \"fr\"");  // cut short
  Put(TempPathFor(path), "{\"stale\": true}");
  Engine::LogCapture logs;
  Engine::Log::SetStderrEnabled(false);
  Engine::PreferenceStore store(path);
  EXPECT_EQ(store.GetString("language", "en"), "en");
  EXPECT_EQ(logs.Count("prefs.damaged"), 1);
  EXPECT_FALSE(FileExists(TempPathFor(path)));  // the stale temporary is gone, never read
  EXPECT_EQ(Slurp(path), "{\"language\": \"fr\"");  // untouched until a write
  store.SetString("language", "de");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(logs.Count("prefs.moved_aside"), 1);
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    if (entry.path().filename().string().rfind("preferences.json.damaged-", 0) == 0) {
      ++kept;
      EXPECT_EQ(Slurp(entry.path().string()), "{\"language\": \"fr\"");
    }
  }
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(Engine::PreferenceStore(path).GetString("language"), "de");
  Engine::Log::SetStderrEnabled(true);
}

}  // namespace
