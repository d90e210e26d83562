#pragma once
// Glyphs rasterised with FreeType into one shared atlas texture, on demand.
// A font is a chain of faces: the first that has a character draws it (Noto
// Sans for Latin, Greek and Cyrillic, Noto Sans CJK for Chinese, Japanese and
// Korean, DejaVu Sans for the rest). Outlined glyphs are stroked by FreeType
// and cached beside the plain ones.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/text/FontFace.h"
#include "engine/render/Texture.h"

namespace Engine {

struct Glyph {
  Rect region;          // in atlas pixels, y down (the atlas may grow taller)
  float width = 0;      // bitmap size in pixels
  float height = 0;
  float bearingX = 0;   // from the pen to the bitmap's left edge
  float bearingY = 0;   // from the baseline up to the bitmap's top edge
  float advance = 0;    // pen advance in pixels
  bool valid = false;   // false: nothing to draw (space, or missing everywhere)
};

class Font {
 public:
  // Loads the faces that exist; logs each missing one. Usable when at least one loaded.
  explicit Font(const std::vector<std::string>& facePaths);
  // The same with the face inside each file (paths as given, not searched).
  explicit Font(const std::vector<FontFace>& faces);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The game's font: the system faces named in the setting below.
  static Font& Default();
  static std::vector<std::string> DefaultFacePaths();

  bool IsUsable() const { return !faces_.empty(); }
  // Family names of the loaded faces, in the order they are tried.
  std::vector<std::string> FaceFamilies() const;
  // `pixelSize` is the em size; `outline` a stroke radius in pixels (0 for plain).
  const Glyph& GetGlyph(uint32_t codepoint, int pixelSize, int outline = 0);
  float LineHeight(int pixelSize);
  float Ascender(int pixelSize);
  float Kerning(uint32_t left, uint32_t right, int pixelSize);
  const std::shared_ptr<Texture>& Atlas() const { return atlas_; }

 private:
  struct Face;
  bool Place(int w, int h, int& x, int& y);
  Face* FaceFor(uint32_t codepoint, uint32_t& glyphIndex);
  void SetSize(Face& face, int pixelSize);

  std::vector<std::unique_ptr<Face>> faces_;
  void* library_ = nullptr;   // FT_Library
  void* stroker_ = nullptr;   // FT_Stroker
  std::shared_ptr<Texture> atlas_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  bool reportedFull_ = false;
};

}  // namespace Engine
