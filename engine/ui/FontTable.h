#pragma once
// The fonts UI content may name, and the font files behind them:
//   {"kind": "FontTable", "fonts": [{"name": "ui_bold", "faces": ["truetype/noto/NotoSans-Bold.ttf"]}]}
// Faces are tried in order for each character and are relative to the system
// font folder (where Debian's fonts-noto-core, fonts-noto-cjk and
// fonts-dejavu-core install). No faces: the text engine's default chain.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"

namespace Engine::UI {

struct FontEntry {
  std::string name;
  std::vector<std::string> faces;
  void Fields(FieldVisitor& v) {
    v("name", name);
    v("faces", faces);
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
