#pragma once
// The fonts UI content may name, and the font files behind them:
//   {"kind": "FontTable", "fonts": [{"name": "ui", "file": "noto/NotoSans-Regular.ttf"}]}
// Files are relative to the system font folder (Debian's fonts-noto-core and
// fonts-dejavu-core install there).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"

namespace Engine::UI {

struct FontEntry {
  std::string name;
  std::string file;
  void Fields(FieldVisitor& v) {
    v("name", name);
    v("file", file);
  }
};

struct FontTable {
  static constexpr std::string_view KIND = "FontTable";
  std::vector<FontEntry> fonts;
  void Fields(FieldVisitor& v) { v("fonts", fonts); }
  // Registers every entry with the font library and installs it as the UI's fonts.
  void Apply() const;
};

}  // namespace Engine::UI
