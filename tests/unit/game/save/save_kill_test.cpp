// A writer killed at any moment (SIGKILL: no handler, no flush) never leaves
// a save file that fails to load.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/log/Log.h"
#include "engine/storage/File.h"
#include "game/save/SaveFile.h"
#include "game/save/SerializationHelper.h"
#include "tests/fixtures/TempFolder.h"

namespace {

using namespace Brannoch::Save;

// A database of `n` cells whose texts say how many cells there are.
SaveDatabase DatabaseOf(int n) {
  SaveDatabase db;
  db.Init();
  for (int i = 0; i < n; ++i) {
    const std::string json = "{\"cells\":" + std::to_string(n) + ",\"pad\":\"" + std::string(200 + (i * 37) % 300, 'x') + "\"}";
    db.saveCellsList.push_back(std::make_shared<SaveCell>(i, json));
  }
  db.saveCells = db.saveCellsList;
  return db;
}

// Loads the file and checks that it is one whole database, not a mix.
::testing::AssertionResult LoadsWhole(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (Engine::Storage::ReadFile(path, bytes, error) != Engine::Storage::ReadStatus::Ok) {
    return ::testing::AssertionFailure() << "no readable file: " << error;
  }
  DecodedSave decoded = DecodeSaveFile(bytes.data(), bytes.size());
  if (!decoded.database) return ::testing::AssertionFailure() << "does not load: " << decoded.error;
  const auto& cells = *decoded.database->saveCells;
  for (const auto& cell : cells) {
    const Json j = Json::parse(cell->json.value_or(""), nullptr, false);
    if (j.is_discarded() || j["cells"] != static_cast<int>(cells.size())) {
      return ::testing::AssertionFailure() << "cells from two different writes";
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(SaveKill, AKilledWriterNeverLeavesAFileThatFailsToLoad) {
  Testing::TempFolder dir;
  const std::string path = dir.File("game_save");
  Engine::Log::SetStderrEnabled(false);
  ASSERT_EQ(SerializationHelper::BinarySerializeToPath(DatabaseOf(1), path), WriteResult::Written);
  std::mt19937 random(7);
  for (int round = 0; round < 25; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The writer: many saves of changing size, as fast as it can.
      for (int n = 1;; n = n % 60 + 1) SerializationHelper::BinarySerializeToPath(DatabaseOf(n), path);
      ::_exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500 + random() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(LoadsWhole(path)) << "after round " << round;
    // What a killed write leaves behind is only its temporary file, which the game removes at start.
    Engine::Storage::RemoveStaleTemp(path);
  }
  Engine::Log::SetStderrEnabled(true);
}

}  // namespace
