#pragma once
// Authored texts of one language, looked up by key; and the font each
// language is drawn with.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"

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

// A font file and the face inside it (collections hold several).
struct FontChoice {
  std::string file;  // empty: no font chosen
  int32_t face = 0;
  bool IsSet() const { return !file.empty(); }
  bool operator==(const FontChoice&) const = default;
  void Fields(Engine::FieldVisitor& v) {
    v("file", file);
    v("face", face);
  }
};

class LanguageFontsData {
 public:
  static constexpr std::string_view KIND = "LanguageFonts";

  struct LanguageFont {
    int32_t language = 10;
    FontChoice font;
    void Fields(Engine::FieldVisitor& v) {
      v("language", language);
      v("font", font);
    }
  };

  FontChoice defaultFont;  // for languages without their own line
  std::vector<LanguageFont> fonts;

  const FontChoice& FontFor(int32_t language) const {
    for (const LanguageFont& f : fonts) {
      if (f.language == language) return f.font;
    }
    return defaultFont;
  }
  void Fields(Engine::FieldVisitor& v) {
    v("defaultFont", defaultFont);
    v("fonts", fonts);
  }
};
