// libFuzzer entry for the save file reader: any bytes must give either a
// graph or an error message, within the sanitizers' watch. Built by
// tests/fuzz (clang only) and by scripts/fuzz-save.
#include <cstddef>
#include <cstdint>

#include "engine/serial/Nrbf.h"

#ifdef BRANNOCH_FUZZ_SAVE_DATABASE
#include "game/save/SaveFile.h"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Engine::Nrbf::ReadResult result = Engine::Nrbf::Read(data, size);
  if (result.graph.has_value() == !result.error.empty()) __builtin_trap();  // exactly one of the two
#ifdef BRANNOCH_FUZZ_SAVE_DATABASE
  Brannoch::Save::DecodeSaveFile(data, size);
#endif
  return 0;
}
