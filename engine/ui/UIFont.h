#pragma once
// What the UI needs of a font: glyph metrics and where each glyph lies in a
// texture, at a pixel size. The text engine implements it (FreeType glyph
// atlases); tests use a fixed-width stand-in. Fonts are found by the name
// content gives them ("ui", "ui_bold").
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/math/Vector.h"

namespace Engine {
class Texture;
}

namespace Engine::UI {

struct GlyphInfo {
  float advance = 0.0f;           // pixels the pen moves
  Rect quad;                      // pixels from the pen on the baseline, y up; empty for spaces
  Rect uv;                        // in the texture
  const Texture* texture = nullptr;
};

class IFont {
 public:
  virtual ~IFont() = default;
  // False when the font has no such glyph (the caller tries '?').
  virtual bool Glyph(char32_t codepoint, int pixelSize, GlyphInfo& out) = 0;
  virtual float Ascent(int pixelSize) = 0;      // above the baseline, pixels
  virtual float Descent(int pixelSize) = 0;     // below the baseline, positive pixels
  virtual float LineHeight(int pixelSize) = 0;  // baseline to baseline, pixels
  // Changes when texture coordinates handed out before are no longer right
  // (an atlas that grew); texts lay themselves out again then.
  virtual uint32_t AtlasGeneration() const { return 0; }
};

using FontResolver = std::function<IFont*(std::string_view name)>;

namespace Fonts {
void SetResolver(FontResolver resolver);  // empty: none
// Null when nothing is installed or the name is unknown.
IFont* Find(std::string_view name);
}  // namespace Fonts

}  // namespace Engine::UI
