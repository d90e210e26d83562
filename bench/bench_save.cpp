// The save file: a database of 200 cells with realistic records (about
// 50 KiB), written and read. Figures: microseconds per save and per load,
// in memory (encode/decode) and through the disk (atomic write with fsync /
// read), so the cost of the format and the cost of durability show apart.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/StringHash.h"
#include "engine/log/Log.h"
#include "engine/storage/File.h"
#include "game/save/AbilitiesSave.h"
#include "game/save/CharactersSave.h"
#include "game/save/CurrencySave.h"
#include "game/save/SaveFile.h"
#include "game/save/SerializationHelper.h"
#include "game/save/SettingsSaves.h"
#include "game/save/StageSave.h"
#include "game/save/UpgradesSave.h"

namespace {

using namespace Brannoch;
using namespace Brannoch::Save;

// The game's own records plus authored currencies, upgrades and per-run
// abilities, until 200 cells of about 250 bytes each.
SaveDatabase MakeDatabase() {
  // GetSave hands back a pointer to the named record, and the setters change that record in place.
  // Names are hashed, so each must be unique or two uses would share one cell.
  SaveDatabase db;
  db.Init();
  auto* stage = db.GetSave<StageSave>(Engine::StringHash("Stage"));
  stage->SetMaxReachedStageId(7);
  stage->SetTime(312.75f);
  db.GetSave<CurrencySave>(Engine::StringHash("gold"))->Deposit(123456);
  db.GetSave<CharactersSave>(Engine::StringHash("Characters"))->AddBoughtCharacter(3);
  db.GetSave<AudioSave>(Engine::StringHash("Audio"))->SetMusicVolume(0.4f);
  db.GetSave<VibrationSave>(Engine::StringHash("Vibration"));
  db.GetSave<InputSave>(Engine::StringHash("Input"));
  auto* upgrades = db.GetSave<UpgradesSave>(Engine::StringHash("Upgrades Save"));
  // Upgrade u gets level u, so the six levels run from 0 to 5.
  for (int u = 0; u < 6; ++u) upgrades->SetUpgradeLevel(static_cast<UpgradeType>(u), u);
  // The loop ends on the cell count, not on i, so every pass has to add a cell. That is why i is
  // part of each name: "Abilities Save 0", "Stage 1", "Abilities Save 2" and so on.
  for (int i = 0; db.saveCellsList.size() < 200; ++i) {
    if (i % 2 == 0) {
      auto* abilities = db.GetSave<AbilitiesSave>(Engine::StringHash("Abilities Save " + std::to_string(i)));
      for (int a = 0; a < 10; ++a) abilities->SetAbilityLevel(static_cast<AbilityType>(a), a % 5);
    } else {
      auto* stage2 = db.GetSave<StageSave>(Engine::StringHash("Stage " + std::to_string(i)));
      stage2->SetEnemiesKilled(i * 100);
      stage2->SetXP(i * 1.5f);
    }
  }
  // The decode and load benchmarks write this database out without a flush of their own, so they
  // rely on this one.
  db.Flush();
  return db;
}

// mkdtemp fills in the six X's in place, so the pattern has to be a writable string that ends in
// them.
std::string TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "brannoch-bench-XXXXXX").string();
  return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string(".");
}

void BM_EncodeSave(benchmark::State& state) {
  SaveDatabase db = MakeDatabase();
  size_t bytes = 0;
  for (auto _ : state) {
    // Flushing is timed along with the encoding, as a save needs both steps.
    db.Flush();
    std::vector<uint8_t> file = EncodeSaveFile(db);
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
  state.counters["cells"] = static_cast<double>(db.saveCellsList.size());
}

// The file is encoded once, ahead of the timed loop, so only decoding and Init count.
void BM_DecodeSave(benchmark::State& state) {
  SaveDatabase db = MakeDatabase();
  const std::vector<uint8_t> file = EncodeSaveFile(db);
  for (auto _ : state) {
    DecodedSave decoded = DecodeSaveFile(file.data(), file.size());
    // Init is part of the figure because a database goes through it before its records are used,
    // as in MakeDatabase.
    decoded.database->Init();
    benchmark::DoNotOptimize(decoded.database->saveCellsList.data());
  }
  state.counters["file_bytes"] = static_cast<double>(file.size());
}

// Each pass writes to the same path, so from the second one on a save replaces an existing file.
// Making and removing the folder stay outside the timing.
void BM_SaveToDisk(benchmark::State& state) {
  SaveDatabase db = MakeDatabase();
  const std::string folder = TempFolder();
  const std::string path = folder + "/game_save";
  for (auto _ : state) {
    db.Flush();
    benchmark::DoNotOptimize(SerializationHelper::BinarySerializeToPath(db, path));
  }
  std::filesystem::remove_all(folder);
}

void BM_LoadFromDisk(benchmark::State& state) {
  SaveDatabase db = MakeDatabase();
  const std::string folder = TempFolder();
  const std::string path = folder + "/game_save";
  SerializationHelper::BinarySerializeToPath(db, path);
  // The same freshly written file is read on each pass, so the operating system can serve it from
  // its cache. Don't take the figure for a cold read.
  for (auto _ : state) {
    LoadedDatabase loaded = SerializationHelper::BinaryDeserializeFromPath(path, false);
    loaded.database.Init();
    benchmark::DoNotOptimize(loaded.database.saveCellsList.data());
  }
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_EncodeSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadFromDisk)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
