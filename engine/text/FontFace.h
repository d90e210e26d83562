#pragma once
// One face of a font file: collections (.ttc) hold several, numbered from 0
// (Noto Sans CJK: 0 Japanese, 1 Korean, 2 Simplified and 3 Traditional Chinese).
#include <cstdint>
#include <string>

#include "engine/core/Fields.h"

namespace Engine {

struct FontFace {
  std::string file;  // empty: no face chosen
  int32_t face = 0;
  bool IsSet() const { return !file.empty(); }
  bool operator==(const FontFace&) const = default;
  void Fields(FieldVisitor& v) {
    v("file", file, AssetNameKind::FontFile);
    v("face", face);
  }
};

}  // namespace Engine
