#pragma once
// Authored texts of one language, looked up by key.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/text/FontFace.h"

class LocalizationTable {
 public:
  static constexpr std::string_view KIND = "LocalizationTable";

  struct Entry {
    std::string key;
    std::string value;
    void Fields(Engine::FieldVisitor& v) {
      v("key", key);
      v("value", value);
    }
  };

  int32_t language = 10;  // SystemLanguage code
  std::vector<Entry> entries;

  void Fields(Engine::FieldVisitor& v) {
    v("language", language);
    v("entries", entries);
  }
};

// A font file (relative to the system font folder) and the face inside it.
using FontChoice = Engine::FontFace;
