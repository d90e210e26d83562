// libFuzzer entry for the save file reader: any bytes must give either a
// graph or an error message, within the sanitizers' watch. Built by
// tests/fuzz (clang only) and by scripts/fuzz-save; the clang build of the
// project also decodes the database and reads every cell as a record.
#include <cstddef>
#include <cstdint>

#include "engine/serial/Nrbf.h"

#ifdef BRANNOCH_FUZZ_SAVE_DATABASE
#include "engine/log/Log.h"
#include "game/save/SaveFile.h"
#include "game/save/StageSave.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Log::SetStderrEnabled(false);
  return 0;
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Engine::Nrbf::ReadResult result = Engine::Nrbf::Read(data, size);
  if (result.graph.has_value() == !result.error.empty()) __builtin_trap();  // exactly one of the two
#ifdef BRANNOCH_FUZZ_SAVE_DATABASE
  Brannoch::Save::DecodedSave decoded = Brannoch::Save::DecodeSaveFile(data, size);
  if (decoded.database) {
    Brannoch::Save::SaveDatabase& db = *decoded.database;
    db.Init();
    for (size_t i = 0; i < db.saveCellsList.size(); ++i) db.GetSave<Brannoch::Save::StageSave>(db.saveCellsList[i]->hash);
    db.Flush();
    Brannoch::Save::EncodeSaveFile(db);
  }
#endif
  return 0;
}
