// libFuzzer entry for the save database decoder, the whole road a save file
// takes in the game: stream, graph, cells, records, and the write back. Any
// bytes must either decode or give an error; a database that decodes must,
// after its records are asked for and flushed, encode to a file that decodes
// to the same cells, the texts of cells nobody asked for byte for byte.
// Built by tests/fuzz and by scripts/fuzz-save.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/save/AbilitiesSave.h"
#include "game/save/CharactersSave.h"
#include "game/save/CurrencySave.h"
#include "game/save/SaveFile.h"
#include "game/save/StageSave.h"
#include "game/save/UpgradesSave.h"

namespace {

using namespace Brannoch::Save;

// Asks for the cell's record as one of the game's kinds, chosen by its hash,
// so every kind meets every kind of text. Some cells are left alone.
void AskFor(SaveDatabase& db, int32_t hash) {
  switch (static_cast<uint32_t>(hash) % 6) {
    case 0: db.GetSave<StageSave>(hash); break;
    case 1: db.GetSave<CurrencySave>(hash); break;
    case 2: db.GetSave<CharactersSave>(hash); break;
    case 3: db.GetSave<UpgradesSave>(hash)->Init(); break;
    case 4: db.GetSave<AbilitiesSave>(hash)->Init(); break;
    default: break;  // never asked for: written back verbatim
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Log::SetStderrEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodedSave decoded = DecodeSaveFile(data, size);
  if (decoded.database.has_value() == !decoded.error.empty()) __builtin_trap();  // exactly one of the two
  if (!decoded.database) return 0;
  SaveDatabase& db = *decoded.database;
  db.Init();
  std::vector<std::pair<int32_t, std::optional<std::string>>> before;
  for (const auto& cell : db.saveCellsList) before.emplace_back(cell->hash, cell->json);
  for (const auto& [hash, json] : before) AskFor(db, hash);
  db.Flush();
  const std::vector<uint8_t> bytes = EncodeSaveFile(db);
  DecodedSave again = DecodeSaveFile(bytes.data(), bytes.size());
  if (!again.database || !again.warnings.empty()) __builtin_trap();  // what we write we read, cleanly
  again.database->Init();
  const auto& cells = again.database->saveCellsList;
  if (cells.size() != db.saveCellsList.size()) __builtin_trap();
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i]->hash != db.saveCellsList[i]->hash || cells[i]->json != db.saveCellsList[i]->json) __builtin_trap();
  }
  for (size_t i = 0; i < before.size(); ++i) {
    if (!db.saveCellsList[i]->IsReassembled && db.saveCellsList[i]->json != before[i].second) __builtin_trap();
  }
  return 0;
}
