#pragma once
// Laying out and drawing UTF-8 text as glyph quads into a SpriteBatch.
// Coordinates are text pixels with y down from the top of the first line;
// `xf` maps them into the batch's space (identity for screen-space UI,
// TextRenderer builds a world mapping). Lines wrap at spaces (and between
// CJK characters) when `maxWidth` > 0; "\n" always breaks.
//   TextStyle style; style.pixelSize = 24; style.align = TextAlign::Center; style.maxWidth = 300;
//   DrawText(renderSystem.Screen(), state, "Level up!", style, Affine2{1, 0, 0, 1, x, y});
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/render/SpriteBatch.h"

namespace Engine {

class Font;

enum class TextAlign { Left, Center, Right };

template <>
struct EnumNames<TextAlign> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {{"Left", 0}, {"Center", 1}, {"Right", 2}};
};

struct TextStyle {
  int pixelSize = 24;
  Color color = Color::White();
  TextAlign align = TextAlign::Left;
  float maxWidth = 0.0f;       // 0: no wrapping
  float lineSpacing = 1.0f;    // times the font's line height
  int outline = 0;             // stroke radius in pixels
  Color outlineColor = Color::Black();
};

// Decodes UTF-8; malformed bytes become U+FFFD, never a read past the end.
void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out);

struct TextMetrics {
  float width = 0;   // widest line
  float height = 0;  // all lines
  int lines = 0;
};

TextMetrics MeasureText(std::string_view text, const TextStyle& style, Font* font = nullptr);
// `align` is applied within maxWidth when it is set, else around x = 0.
void DrawText(SpriteBatch& batch, const DrawState& state, std::string_view text, const TextStyle& style,
              const Affine2& xf, Font* font = nullptr);

}  // namespace Engine
