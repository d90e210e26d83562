/*
 * Turns characters into bitmaps in one atlas texture and answers questions about line metrics and
 * kerning. GetGlyph is the centre: it looks in the glyph cache, and on a miss picks a face with
 * FaceFor, sets its size, rasterises, optionally strokes, and asks Place for room in the atlas.
 * Results, including failures, stay cached for the life of the font. The metric functions use the
 * first face only and share its current size with GetGlyph, so each of them calls SetSize before
 * reading.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/log/Log.h"

namespace Engine {

namespace {
constexpr int ATLAS_WIDTH = 1024;
constexpr int ATLAS_MAX_HEIGHT = 4096;
constexpr int MAX_PIXEL_SIZE = 256;  // a typo in content must not rasterise a giant glyph

// Packs the three values into separate bit ranges: outline from bit 0, size from bit 8, codepoint
// from bit 24. Codepoint 65 at size 24 with outline 2 gives 1090519040 + 6144 + 2 = 1090525186.
// The clamps in GetGlyph keep the ranges from overlapping.
uint64_t Key(uint32_t codepoint, int size, int outline) {
  return (static_cast<uint64_t>(codepoint) << 24) | (static_cast<uint64_t>(size) << 8) | static_cast<uint64_t>(outline);
}
}  // namespace

// A FreeType face has one current size. Remembering it lets SetSize skip repeated calls; the
// initial 0 matches no request, because callers clamp to at least 1.
struct Font::Face {
  FT_Face face = nullptr;
  int size = 0;
};

std::vector<std::string> Font::DefaultFacePaths() {
  return {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
          "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

Font& Font::Default() {
  static Font font(DefaultFacePaths());
  return font;
}

namespace {

std::vector<FontFace> FirstFaces(const std::vector<std::string>& paths) {
  std::vector<FontFace> faces;
  faces.reserve(paths.size());
  for (const std::string& path : paths) faces.push_back({path, 0});
  return faces;
}

}  // namespace

Font::Font(const std::vector<std::string>& facePaths) : Font(FirstFaces(facePaths)) {}

Font::Font(const std::vector<FontFace>& faces)
    : atlas_(std::make_shared<Texture>(ATLAS_WIDTH, 256, std::vector<uint8_t>())) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    Log::Write(LogLevel::Error, "text.freetype", "FreeType could not start; text is not drawn");
    // Leaves faces_ empty, so IsUsable() is false and GetGlyph returns blank glyphs.
    return;
  }
  library_ = lib;
  FT_Stroker stroker = nullptr;
  // A missing stroker is tolerated: GetGlyph then renders outline requests with the plain shape.
  if (FT_Stroker_New(lib, &stroker) == 0) stroker_ = stroker;
  for (const FontFace& wanted : faces) {
    const std::string& path = wanted.file;
    // A negative index asks FreeType about the file instead of opening a face.
    if (wanted.face < 0) {
      Log::Write(LogLevel::Warning, "text.font_face",
                 "font '" + path + "': face " + std::to_string(wanted.face) + " is not a face number; face skipped");
      continue;
    }
    FT_Face face = nullptr;
    if (!std::filesystem::exists(path) || FT_New_Face(lib, path.c_str(), wanted.face, &face) != 0) {
      Log::Write(LogLevel::Warning, "text.font_missing",
                 "font '" + path + "' face " + std::to_string(wanted.face) + " could not be loaded");
      continue;
    }
    auto f = std::make_unique<Face>();
    f->face = face;
    faces_.push_back(std::move(f));
  }
  if (faces_.empty()) Log::Write(LogLevel::Error, "text.no_fonts", "no font could be loaded; text is not drawn");
  // A white pixel block at the atlas origin: underlines and caret quads sample it.
  const uint8_t white[4] = {255, 255, 255, 255};
  // Place starts at (1, 1), so no glyph overwrites this pixel.
  atlas_->Write(0, 0, 1, 1, white);
}

std::vector<std::string> Font::FaceFamilies() const {
  std::vector<std::string> names;
  for (const auto& f : faces_) names.emplace_back(f->face->family_name != nullptr ? f->face->family_name : "");
  return names;
}

// The library goes last: FT_Done_FreeType also destroys faces that are still open, so closing them
// afterwards would free them twice, and the stroker was created from the library too.
Font::~Font() {
  for (auto& f : faces_) FT_Done_Face(f->face);
  if (stroker_ != nullptr) FT_Stroker_Done(static_cast<FT_Stroker>(stroker_));
  if (library_ != nullptr) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

void Font::SetSize(Face& face, int pixelSize) {
  if (face.size == pixelSize) return;
  FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(pixelSize));
  face.size = pixelSize;
}

// Takes the first face in chain order that maps the character. FreeType reports an unmapped
// character as index 0, which is also the index of the missing-glyph shape. The result is null
// only when no face was loaded.
Font::Face* Font::FaceFor(uint32_t codepoint, uint32_t& glyphIndex) {
  for (auto& f : faces_) {
    glyphIndex = FT_Get_Char_Index(f->face, codepoint);
    if (glyphIndex != 0) return f.get();
  }
  glyphIndex = 0;
  return faces_.empty() ? nullptr : faces_.front().get();  // draws the first face's missing-glyph box
}

// Fills the atlas in rows, left to right, with one pixel between glyphs so that neighbours do not
// touch. At shelfX_ 1000 a glyph 30 wide needs 1031 > 1024 and opens a new row below the tallest
// glyph of the current one. At shelfY_ 240 a height of 40 needs 281 > 256, so the atlas doubles to
// 512.
bool Font::Place(int w, int h, int& x, int& y) {
  if (shelfX_ + w + 1 > ATLAS_WIDTH) {
    shelfX_ = 1;
    shelfY_ += shelfHeight_ + 1;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + 1 > atlas_->Height()) {
    int height = atlas_->Height();
    while (shelfY_ + h + 1 > height && height < ATLAS_MAX_HEIGHT) height *= 2;
    if (shelfY_ + h + 1 > height) {
      if (!reportedFull_) {
        reportedFull_ = true;
        Log::Write(LogLevel::Warning, "text.atlas_full", "the glyph atlas is full; new characters are not drawn");
      }
      return false;
    }
    atlas_->Resize(ATLAS_WIDTH, height);  // glyph regions are in pixels, so they stay right
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

const Glyph& Font::GetGlyph(uint32_t codepoint, int pixelSize, int outline) {
  pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
  outline = std::clamp(outline, 0, 16);
  const uint64_t key = Key(codepoint, pixelSize, outline);
  if (const auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  // Inserted before loading, so a failure below leaves a blank entry that later calls return
  // without trying again.
  Glyph& g = glyphs_[key];
  uint32_t index = 0;
  Face* face = FaceFor(codepoint, index);
  if (face == nullptr) return g;
  SetSize(*face, pixelSize);
  if (FT_Load_Glyph(face->face, index, FT_LOAD_DEFAULT) != 0) return g;
  // FreeType counts in 1/64 pixel: 640 means 10 pixels. Read before stroking, so an outlined glyph
  // keeps the plain advance.
  g.advance = static_cast<float>(face->face->glyph->advance.x) / 64.0f;
  FT_Glyph glyph = nullptr;
  if (FT_Get_Glyph(face->face->glyph, &glyph) != 0) return g;
  if (outline > 0 && stroker_ != nullptr && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Stroker_Set(static_cast<FT_Stroker>(stroker_), outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph_Stroke(&glyph, static_cast<FT_Stroker>(stroker_), 1);
  }
  // On success this frees the old glyph and puts the bitmap glyph in its place; on failure the old
  // one is still ours to release.
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
    FT_Done_Glyph(glyph);
    return g;
  }
  const FT_BitmapGlyph bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
  const int w = static_cast<int>(bitmap->bitmap.width), h = static_cast<int>(bitmap->bitmap.rows);
  g.width = static_cast<float>(w);
  g.height = static_cast<float>(h);
  g.bearingX = static_cast<float>(bitmap->left);
  g.bearingY = static_cast<float>(bitmap->top);
  int x = 0, y = 0;
  if (w > 0 && h > 0 && Place(w, h, x, y)) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int row = 0; row < h; ++row) {
      for (int col = 0; col < w; ++col) {
        uint8_t* p = &rgba[(static_cast<size_t>(row) * w + col) * 4];
        p[0] = p[1] = p[2] = 255;
        // Coverage goes into alpha over white. Rows are stepped by pitch, not by w, because
        // FreeType may pad them.
        p[3] = bitmap->bitmap.buffer[row * bitmap->bitmap.pitch + col];
      }
    }
    atlas_->Write(x, y, w, h, rgba.data());
    g.region = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
    g.valid = true;
  }
  FT_Done_Glyph(glyph);
  return g;
}

// Every line gets the first face's height, even when another face draws some of its characters.
// With no face loaded, the requested size stands in.
float Font::LineHeight(int pixelSize) {
  if (faces_.empty()) return static_cast<float>(pixelSize);
  Face& f = *faces_.front();
  SetSize(f, std::clamp(pixelSize, 1, MAX_PIXEL_SIZE));
  return static_cast<float>(f.face->size->metrics.height) / 64.0f;
}

float Font::Ascender(int pixelSize) {
  if (faces_.empty()) return static_cast<float>(pixelSize);
  Face& f = *faces_.front();
  SetSize(f, std::clamp(pixelSize, 1, MAX_PIXEL_SIZE));
  return static_cast<float>(f.face->size->metrics.ascender) / 64.0f;
}

// Pairs are looked up in the first face alone; if it lacks either character, the pair gets no
// adjustment.
float Font::Kerning(uint32_t left, uint32_t right, int pixelSize) {
  if (faces_.empty() || !FT_HAS_KERNING(faces_.front()->face)) return 0.0f;
  Face& f = *faces_.front();
  SetSize(f, std::clamp(pixelSize, 1, MAX_PIXEL_SIZE));
  const FT_UInt a = FT_Get_Char_Index(f.face, left), b = FT_Get_Char_Index(f.face, right);
  if (a == 0 || b == 0) return 0.0f;
  FT_Vector k{};
  FT_Get_Kerning(f.face, a, b, FT_KERNING_DEFAULT, &k);
  return static_cast<float>(k.x) / 64.0f;
}

}  // namespace Engine
