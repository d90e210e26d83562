/*
 * Rasterises glyphs with FreeType on first request and packs them in rows into one atlas of fixed
 * size. Glyph asks the cache of finished glyphs, then the record of failures, and only then loads,
 * copies and stores. The pixel size is state of the one shared face, so SetSize has to succeed
 * before metrics are read or a glyph is loaded. The library at the end loads each named font at
 * its first Find and remembers a failed load as null.
 */
#include "engine/ui/FreeTypeFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Texture.h"

namespace Engine::UI {

namespace {
// Size fills the high 32 bits and the code point the low 32, so size 16 and size 17 of the same
// letter never share a key.
uint64_t GlyphKey(char32_t cp, int size) { return (static_cast<uint64_t>(size) << 32) | static_cast<uint64_t>(cp); }
FT_Face Face(void* f) { return static_cast<FT_Face>(f); }
}  // namespace

std::unique_ptr<FreeTypeFont> FreeTypeFont::Load(const std::string& path) {
  std::unique_ptr<FreeTypeFont> font(new FreeTypeFont());
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    Log::Write(LogLevel::Error, "ui.font_init", "FreeType could not start; text will not show");
    return nullptr;
  }
  font->library_ = library;
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
    Log::Write(LogLevel::Warning, "ui.font_missing", "font '" + path + "' could not be read; text with it will not show");
    return nullptr;  // the destructor frees the library
  }
  font->face_ = face;
  font->path_ = path;
  // The atlas starts fully transparent, so the gaps left between glyphs draw nothing.
  font->atlas_ = std::make_shared<Texture>(ATLAS_SIZE, ATLAS_SIZE,
                                           std::vector<uint8_t>(static_cast<size_t>(ATLAS_SIZE) * ATLAS_SIZE * 4, 0));
  return font;
}

FreeTypeFont::~FreeTypeFont() {
  // The face goes before its library: FT_Done_FreeType also destroys the faces still open in it,
  // so the reverse order would free the face twice.
  if (face_ != nullptr) FT_Done_Face(Face(face_));
  if (library_ != nullptr) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool FreeTypeFont::SetSize(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 1024);
  // currentSize_ starts at 0 and the clamp never gives less than 1, so the first call always
  // reaches FreeType. A failed call leaves currentSize_ unchanged.
  if (pixelSize == currentSize_) return true;
  if (FT_Set_Pixel_Sizes(Face(face_), 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
  currentSize_ = pixelSize;
  return true;
}

const FreeTypeFont::Metrics& FreeTypeFont::MetricsFor(int pixelSize) {
  auto it = metrics_.find(pixelSize);
  if (it != metrics_.end()) return it->second;
  // These estimates stand when the size cannot be set: at 20 pixels, ascent 16, descent 4 and line
  // height 20.
  Metrics m{static_cast<float>(pixelSize) * 0.8f, static_cast<float>(pixelSize) * 0.2f, static_cast<float>(pixelSize)};
  if (SetSize(pixelSize)) {
    const FT_Size_Metrics& sm = Face(face_)->size->metrics;
    // FreeType gives these in 1/64 pixel, so 1216 means 19 pixels. Its descender is normally
    // negative below the baseline, hence the flipped sign that makes descent a positive distance.
    m.ascent = static_cast<float>(sm.ascender) / 64.0f;
    m.descent = -static_cast<float>(sm.descender) / 64.0f;
    m.lineHeight = static_cast<float>(sm.height) / 64.0f;
  }
  return metrics_.emplace(pixelSize, m).first->second;
}

float FreeTypeFont::Ascent(int pixelSize) { return MetricsFor(pixelSize).ascent; }
float FreeTypeFont::Descent(int pixelSize) { return MetricsFor(pixelSize).descent; }
float FreeTypeFont::LineHeight(int pixelSize) { return MetricsFor(pixelSize).lineHeight; }

bool FreeTypeFont::Glyph(char32_t codepoint, int pixelSize, GlyphInfo& out) {
  const uint64_t key = GlyphKey(codepoint, pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) {
    out = it->second;
    return true;
  }
  if (missing_.count(key) != 0) return false;
  FT_Face face = Face(face_);
  const FT_UInt index = FT_Get_Char_Index(face, codepoint);
  // Index 0 means the font has no such character. Any failure here is recorded for this size, so
  // later requests return at once instead of loading again.
  if (index == 0 || !SetSize(pixelSize) || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) {
    missing_[key] = true;
    return false;
  }
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  GlyphInfo g;
  g.advance = static_cast<float>(slot->advance.x) / 64.0f;
  g.texture = atlas_.get();
  const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
  // A blank such as a space has no bitmap; it takes no atlas room and is cached with its advance
  // alone.
  if (w > 0 && h > 0) {
    // A glyph that would cross the right edge opens a new row below the tallest glyph of this one.
    // At penX_ 2030 a width of 20 needs 2051, over 2048, so the pen returns to 1; from penY_ 1
    // with a row height of 30 it drops to 32.
    if (penX_ + w + 1 > ATLAS_SIZE) {
      penX_ = 1;
      penY_ += rowHeight_ + 1;
      rowHeight_ = 0;
    }
    if (penY_ + h + 1 > ATLAS_SIZE) {
      if (!fullReported_) {
        Log::Write(LogLevel::Warning, "ui.font_atlas_full", "glyph atlas of '" + path_ + "' is full; new glyphs are skipped");
        fullReported_ = true;
      }
      // The glyph counts as missing from now on, but glyphs already stored keep working, and a
      // shorter one may still fit.
      missing_[key] = true;
      return false;
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Rows are stepped by pitch, since a bitmap row can take more bytes than its width.
        const uint8_t coverage = bitmap.buffer[y * bitmap.pitch + x];
        uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        // White pixels with coverage as alpha leave the text's colour to whatever multiplies them.
        p[0] = p[1] = p[2] = 255;
        p[3] = coverage;
      }
    }
    atlas_->Write(penX_, penY_, w, h, rgba.data());
    const float size = static_cast<float>(ATLAS_SIZE);
    // The atlas counts rows from the top; the rect's negative height flips it upright.
    g.uv = {static_cast<float>(penX_) / size, static_cast<float>(penY_ + h) / size, static_cast<float>(w) / size,
            -static_cast<float>(h) / size};
    g.quad = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top - h), static_cast<float>(w),
              static_cast<float>(h)};
    // One empty pixel stays between neighbours, so filtering at a glyph's edge does not pick up
    // the next one.
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
  }
  glyphs_.emplace(key, g);
  out = g;
  return true;
}

FontLibrary& FontLibrary::Instance() {
  static FontLibrary library;
  return library;
}

void FontLibrary::Register(const std::string& name, const std::string& file) {
  if (file.empty() || file.front() == '/' || file.find("..") != std::string::npos) {
    Log::Write(LogLevel::Warning, "ui.font_path", "font '" + name + "': file '" + file +
                                                      "' must be a plain path under the font folder; ignored");
    return;
  }
  // Replacing the entry destroys a font already loaded under this name and clears `tried`, so the
  // next Find loads the new file.
  entries_[name] = Entry{file, nullptr, false};
}

void FontLibrary::Install() {
  Fonts::SetResolver([this](std::string_view name) { return Find(name); });
}

IFont* FontLibrary::Find(std::string_view name) {
  auto it = entries_.find(std::string(name));
  if (it == entries_.end()) return nullptr;
  Entry& e = it->second;
  if (!e.tried) {
    // Set before loading, so a missing file is opened and logged once, not at each lookup.
    e.tried = true;
    e.font = FreeTypeFont::Load(root_ + "/" + e.file);
  }
  return e.font.get();
}

void FontLibrary::Clear() { entries_.clear(); }

}  // namespace Engine::UI
