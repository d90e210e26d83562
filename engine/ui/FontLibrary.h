#pragma once
// UI fonts by the names content gives them ("ui", "ui_bold"), each a chain of
// faces drawn by the text engine's glyph atlas (the first face that has a
// character draws it, so one font covers Latin, CJK and the rest).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/FontFace.h"
#include "engine/ui/UIFont.h"

namespace Engine {
class Font;
}

namespace Engine::UI {

// The text engine's font seen through the UI's font seam.
class EngineFont final : public IFont {
 public:
  explicit EngineFont(Font& font) : font_(font) {}
  bool Glyph(char32_t codepoint, int pixelSize, GlyphInfo& out) override;
  float Ascent(int pixelSize) override;
  float Descent(int pixelSize) override;
  float LineHeight(int pixelSize) override;
  uint32_t AtlasGeneration() const override;

 private:
  Font& font_;
};

class FontLibrary {
 public:
  static FontLibrary& Instance();
  // Where face files are looked up (the system font folder).
  void SetSearchRoot(std::string root) { root_ = std::move(root); }
  // Face files are relative to the search root and may not leave it; none:
  // the text engine's default chain. False (and nothing registered) for a bad file.
  bool Register(const std::string& name, const std::vector<FontFace>& faces);
  // Installs Find as the UI's font resolver.
  void Install();
  IFont* Find(std::string_view name);
  // The text engine's font behind a name (null when unknown).
  Font* TextFont(std::string_view name);
  void Clear();

 private:
  struct Entry {
    std::vector<FontFace> faces;
    std::unique_ptr<Font> font;
    std::unique_ptr<EngineFont> adapter;
  };
  std::string root_ = "/usr/share/fonts";
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace Engine::UI
