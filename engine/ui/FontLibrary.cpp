/*
 * Keeps UI fonts by name and builds each one late: Register stores only the list of faces, and the
 * first Find makes the Font and the EngineFont adapter that the UI draws through. Install routes
 * the UI's name lookups to Find. The adapters belong to the entries, so a pointer from Find lasts
 * until Clear or until the same name is registered again.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/log/Log.h"
#include "engine/text/Font.h"

namespace Engine::UI {

bool EngineFont::Glyph(char32_t codepoint, int pixelSize, GlyphInfo& out) {
  const Engine::Glyph& g = font_.GetGlyph(static_cast<uint32_t>(codepoint), pixelSize);
  // A glyph with no picture but a positive advance still succeeds, so the text moves on while the
  // quad stays empty.
  if (!g.valid && g.advance <= 0.0f) return false;  // missing from every face
  out = GlyphInfo{};
  out.advance = g.advance;
  const Texture* atlas = font_.Atlas().get();
  out.texture = atlas;
  if (g.valid && g.width > 0 && g.height > 0 && atlas != nullptr) {
    const float w = static_cast<float>(atlas->Width()), h = static_cast<float>(atlas->Height());
    // The quad starts at its lower edge: bearingY 12 with height 15 gives y -3.
    out.quad = {g.bearingX, g.bearingY - g.height, g.width, g.height};
    // The atlas counts rows from the top; the negative height turns the glyph upright.
    out.uv = {g.region.x / w, (g.region.y + g.region.height) / h, g.region.width / w, -g.region.height / h};
  }
  return true;
}

float EngineFont::Ascent(int pixelSize) { return font_.Ascender(pixelSize); }
float EngineFont::LineHeight(int pixelSize) { return font_.LineHeight(pixelSize); }
float EngineFont::Descent(int pixelSize) {
  const float d = font_.LineHeight(pixelSize) - font_.Ascender(pixelSize);
  return d > 0.0f ? d : 0.0f;
}
uint32_t EngineFont::AtlasGeneration() const {
  // The atlas grows taller when full, which moves every glyph's texture coordinates.
  return font_.Atlas() ? static_cast<uint32_t>(font_.Atlas()->Height()) : 0u;
}

FontLibrary& FontLibrary::Instance() {
  static FontLibrary library;
  return library;
}

bool FontLibrary::Register(const std::string& name, const std::vector<FontFace>& faces) {
  // Every face is checked before the entry is touched, so one bad path leaves an earlier
  // registration of the name as it was.
  for (const FontFace& face : faces) {
    if (face.file.empty() || face.file.front() == '/' || face.file.find("..") != std::string::npos) {
      Log::Write(LogLevel::Warning, "ui.font_path",
                 "font '" + name + "': face '" + face.file + "' must be a plain path under the font folder; font ignored");
      return false;
    }
  }
  Entry& e = entries_[name];
  e.faces = faces;
  e.font.reset();
  e.adapter.reset();
  return true;
}

void FontLibrary::Install() {
  Fonts::SetResolver([this](std::string_view name) { return Find(name); });
}

IFont* FontLibrary::Find(std::string_view name) {
  auto it = entries_.find(std::string(name));
  if (it == entries_.end()) return nullptr;
  Entry& e = it->second;
  if (!e.adapter) {
    Font* font = &Font::Default();
    if (!e.faces.empty()) {
      std::vector<FontFace> paths;
      // The root is read at this first build; changing it later does not move fonts already built.
      for (const FontFace& face : e.faces) paths.push_back({root_ + "/" + face.file, face.face});
      e.font = std::make_unique<Font>(paths);
      font = e.font.get();
    }
    e.adapter = std::make_unique<EngineFont>(*font);
  }
  return e.adapter.get();
}

Font* FontLibrary::TextFont(std::string_view name) {
  // Find runs first because it builds e.font; without it, an entry with faces that was not used
  // yet would yield the default font.
  if (Find(name) == nullptr) return nullptr;
  Entry& e = entries_.find(std::string(name))->second;
  return e.font ? e.font.get() : &Font::Default();
}

void FontLibrary::Clear() { entries_.clear(); }

}  // namespace Engine::UI
