#pragma once
// The one table of fonts: the fonts UI content names, and the face each
// language is drawn with.
//   {"kind": "FontTable",
//    "fonts": [{"name": "ui_bold", "faces": [{"file": "truetype/noto/NotoSans-Bold.ttf", "face": 0}]}],
//    "defaultLanguageFont": {"file": "truetype/noto/NotoSans-Regular.ttf", "face": 0},
//    "languages": [{"language": 23, "font": {"file": "opentype/noto/NotoSansCJK-Regular.ttc", "face": 1}}]}
// Faces are tried in order for each character; files are relative to the
// system font folder (where Debian's fonts-noto-core, fonts-noto-cjk and
// fonts-dejavu-core install), `face` picks the face inside a collection.
// No faces: the text engine's default chain. Languages are the platform's
// language codes; a language without its own line uses the default.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/text/FontFace.h"

namespace Engine::UI {

struct FontEntry {
  std::string name;
  std::vector<FontFace> faces;
  void Fields(FieldVisitor& v) {
    v("name", name);
    v("faces", faces);
  }
};

struct LanguageFont {
  int32_t language = 10;
  FontFace font;
  void Fields(FieldVisitor& v) {
    v("language", language);
    v("font", font);
  }
};

struct FontTable {
  static constexpr std::string_view KIND = "FontTable";
  std::vector<FontEntry> fonts;
  FontFace defaultLanguageFont;
  std::vector<LanguageFont> languages;
  void Fields(FieldVisitor& v) {
    v("fonts", fonts);
    v("defaultLanguageFont", defaultLanguageFont);
    v("languages", languages);
  }
  // The face a language is drawn with (the default when it has no line).
  const FontFace& FontFor(int32_t language) const;
  // The language's own line, or null when it has none.
  const FontFace* LanguageFontOf(int32_t language) const;
  // Registers every entry with the font library and installs it as the UI's fonts.
  void Apply() const;
};

}  // namespace Engine::UI
