#pragma once
// A TrueType font rasterised by FreeType into one glyph atlas texture, glyphs
// made the first time a size asks for them. It serves UI text until the text
// engine's own atlas takes over behind the same IFont seam.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/UIFont.h"

namespace Engine {
class Texture;
}

namespace Engine::UI {

class FreeTypeFont final : public IFont {
 public:
  static constexpr int ATLAS_SIZE = 2048;  // pixels; a full atlas refuses new glyphs after one warning

  // Null, after a log line, when the file is missing or not a font.
  static std::unique_ptr<FreeTypeFont> Load(const std::string& path);
  ~FreeTypeFont() override;
  FreeTypeFont(const FreeTypeFont&) = delete;
  FreeTypeFont& operator=(const FreeTypeFont&) = delete;

  bool Glyph(char32_t codepoint, int pixelSize, GlyphInfo& out) override;
  float Ascent(int pixelSize) override;
  float Descent(int pixelSize) override;
  float LineHeight(int pixelSize) override;
  const std::shared_ptr<Texture>& Atlas() const { return atlas_; }

 private:
  struct Metrics {
    float ascent, descent, lineHeight;
  };
  FreeTypeFont() = default;
  bool SetSize(int pixelSize);
  const Metrics& MetricsFor(int pixelSize);

  void* library_ = nullptr;  // FT_Library
  void* face_ = nullptr;     // FT_Face
  std::string path_;
  int currentSize_ = 0;
  std::shared_ptr<Texture> atlas_;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  bool fullReported_ = false;
  std::unordered_map<uint64_t, GlyphInfo> glyphs_;
  std::unordered_map<uint64_t, bool> missing_;
  std::unordered_map<int, Metrics> metrics_;
};

// Fonts by the names content gives them, loaded on first use.
class FontLibrary {
 public:
  static FontLibrary& Instance();
  // Where `file` is looked up: an absolute font directory (system fonts).
  void SetSearchRoot(std::string root) { root_ = std::move(root); }
  // `file` is relative to the search root and may not leave it.
  void Register(const std::string& name, const std::string& file);
  // Installs Find as the UI's font resolver.
  void Install();
  IFont* Find(std::string_view name);
  void Clear();

 private:
  struct Entry {
    std::string file;
    std::unique_ptr<FreeTypeFont> font;
    bool tried = false;
  };
  std::string root_ = "/usr/share/fonts/truetype";
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace Engine::UI
