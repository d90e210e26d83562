// libFuzzer entry for the save file's stream reader alone: any bytes must
// give either a graph or an error message, within the sanitizers' watch.
// fuzz_save_database.cpp takes the whole road of a save file instead.
// Built by tests/fuzz and by scripts/fuzz-save.
#include <cstddef>
#include <cstdint>

#include "engine/serial/Nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Engine::Nrbf::ReadResult result = Engine::Nrbf::Read(data, size);
  if (result.graph.has_value() == !result.error.empty()) __builtin_trap();  // exactly one of the two
  if (!result.graph && !result.warnings.empty()) __builtin_trap();         // warnings only with a graph
  return 0;
}
