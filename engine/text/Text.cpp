/*
 * Decodes UTF-8 to codepoints, breaks them into lines and emits one textured quad per visible
 * glyph. MeasureText and DrawText run the same two steps, DecodeUtf8 then Layout, so they agree on
 * where lines break for the same style and font. Layout records only index ranges and widths;
 * DrawText walks those ranges with a pen, fetching glyphs from the font's atlas. Both keep their
 * scratch vectors per thread and fall back to Font::Default() when given no font.
 */
#include "engine/text/Text.h"

#include <cmath>

#include "engine/text/Font.h"

namespace Engine {

namespace {

bool BreaksAnywhere(uint32_t c) { return c >= 0x2E80 && c <= 0xFFEF; }  // CJK and full-width forms

struct Line {
  size_t first, last;  // codepoints [first, last)
  float width;
};

// Splits into lines; scratch vectors are thread-local so drawing does not allocate once warm.
void Layout(const std::vector<uint32_t>& cps, const TextStyle& style, Font& font, std::vector<Line>& lines) {
  lines.clear();
  // SIZE_MAX means that the current line has no break point yet.
  size_t start = 0, lastBreak = SIZE_MAX;
  float width = 0, widthAtBreak = 0;
  for (size_t i = 0; i < cps.size(); ++i) {
    const uint32_t c = cps[i];
    if (c == '\n') {
      lines.push_back({start, i, width});
      start = i + 1;
      width = 0;
      lastBreak = SIZE_MAX;
      continue;
    }
    const float advance = font.GetGlyph(c, style.pixelSize).advance;
    if (c == ' ') {
      lastBreak = i;
      widthAtBreak = width;
    } else if (BreaksAnywhere(c) && i > start) {
      lastBreak = i - 1;  // break before this character
      widthAtBreak = width;
    }
    // The i > start test leaves at least one character on each line, even if maxWidth is narrower
    // than that character; otherwise the line could stay empty.
    if (style.maxWidth > 0 && width + advance > style.maxWidth && i > start) {
      // Goes back to the last break point. With advances of 10 and maxWidth 45, "ab cd" overflows
      // at 'd' (40 + 10): the line [0, 2) of width 20 is stored, the space is dropped, start
      // becomes 3 and the width of 'c' is summed again. A break between CJK characters drops
      // nothing.
      if (lastBreak != SIZE_MAX && lastBreak >= start) {
        const bool space = cps[lastBreak] == ' ';
        lines.push_back({start, space ? lastBreak : lastBreak + 1, widthAtBreak});
        start = lastBreak + 1;
        width = 0;
        for (size_t k = start; k < i; ++k) width += font.GetGlyph(cps[k], style.pixelSize).advance;
      } else {
        lines.push_back({start, i, width});  // one long word: break inside it
        start = i;
        width = 0;
      }
      lastBreak = SIZE_MAX;
    }
    width += advance;
  }
  // Runs even with nothing left, so empty text measures as one line and a trailing "\n" adds an
  // empty one.
  lines.push_back({start, cps.size(), width});
}

}  // namespace

void DecodeUtf8(std::string_view s, std::vector<uint32_t>& out) {
  out.clear();
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    uint32_t cp = 0xFFFD;
    size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6) {
      len = 2;
    } else if ((c >> 4) == 0xE) {
      len = 3;
    } else if ((c >> 3) == 0x1E) {
      len = 4;
    }
    if (len > 1) {
      bool ok = i + len <= n;
      // The mask keeps the payload bits of the lead byte, and each continuation byte adds six
      // more. E2 82 AC gives 2, then 130, then 8364, which is U+20AC.
      uint32_t v = c & (0x7F >> len);
      for (size_t k = 1; ok && k < len; ++k) {
        if ((p[i + k] & 0xC0) != 0x80) ok = false;
        v = (v << 6) | (p[i + k] & 0x3F);
      }
      // Refuses values written with more bytes than they need, surrogates, and anything above
      // U+10FFFF.
      if (ok && !(v < 0x80 || (len == 3 && v < 0x800) || (len == 4 && (v < 0x10000 || v > 0x10FFFF)) ||
                  (v >= 0xD800 && v <= 0xDFFF))) {
        cp = v;
      } else {
        // Skips just the lead byte, so a valid character right after a broken sequence is still
        // decoded.
        len = 1;
      }
    } else if (c >= 0x80) {
      len = 1;
    }
    out.push_back(cp);
    i += len;
  }
}

TextMetrics MeasureText(std::string_view text, const TextStyle& style, Font* font) {
  Font& f = font != nullptr ? *font : Font::Default();
  thread_local std::vector<uint32_t> cps;
  thread_local std::vector<Line> lines;
  DecodeUtf8(text, cps);
  Layout(cps, style, f, lines);
  TextMetrics m;
  for (const Line& l : lines) m.width = std::max(m.width, l.width);
  m.lines = static_cast<int>(lines.size());
  m.height = static_cast<float>(m.lines) * f.LineHeight(style.pixelSize) * style.lineSpacing;
  return m;
}

void DrawText(SpriteBatch& batch, const DrawState& state, std::string_view text, const TextStyle& style,
              const Affine2& xf, Font* font) {
  Font& f = font != nullptr ? *font : Font::Default();
  if (!f.IsUsable() || text.empty()) return;
  thread_local std::vector<uint32_t> cps;
  thread_local std::vector<Line> lines;
  DecodeUtf8(text, cps);
  Layout(cps, style, f, lines);
  DrawState s = state;
  s.texture = f.Atlas().get();
  const float lineHeight = f.LineHeight(style.pixelSize) * style.lineSpacing;
  const float ascender = f.Ascender(style.pixelSize);
  // Outlines first (the whole text), then the fills over them.
  for (int pass = style.outline > 0 ? 0 : 1; pass < 2; ++pass) {
    const int outline = pass == 0 ? style.outline : 0;
    const Color color = pass == 0 ? style.outlineColor : style.color;
    for (size_t li = 0; li < lines.size(); ++li) {
      const Line& line = lines[li];
      const float box = style.maxWidth > 0 ? style.maxWidth : 0.0f;
      float pen = 0;
      if (style.align == TextAlign::Center) pen = (box - line.width) * 0.5f;
      if (style.align == TextAlign::Right) pen = box - line.width;
      const float baseline = static_cast<float>(li) * lineHeight + ascender;
      for (size_t i = line.first; i < line.last; ++i) {
        const uint32_t c = cps[i];
        // This reference survives the second GetGlyph call: inserting into an unordered_map does
        // not move its elements.
        const Glyph& plain = f.GetGlyph(c, style.pixelSize);
        const Glyph& g = outline > 0 ? f.GetGlyph(c, style.pixelSize, outline) : plain;
        if (g.valid) {
          // Read after the glyph is fetched, because fetching may have made the atlas taller.
          const float tw = static_cast<float>(f.Atlas()->Width()), th = static_cast<float>(f.Atlas()->Height());
          // Only the quad snaps to whole text pixels; the pen keeps its fraction, so rounding
          // errors do not add up along the line.
          const float x0 = std::round(pen + g.bearingX), y0 = std::round(baseline - g.bearingY);
          const float x1 = x0 + g.width, y1 = y0 + g.height;
          const Vec2 pos[4] = {xf.Apply({x0, y1}), xf.Apply({x1, y1}), xf.Apply({x1, y0}), xf.Apply({x0, y0})};
          const float u0 = g.region.x / tw, u1 = g.region.XMax() / tw;
          const float v0 = g.region.y / th, v1 = g.region.YMax() / th;
          const Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
          batch.AddQuad(s, pos, uv, color);
        }
        // Both passes step by the plain advance, which keeps each fill over its outline.
        pen += plain.advance;
        if (i + 1 < line.last) pen += f.Kerning(c, cps[i + 1], style.pixelSize);
      }
    }
  }
}

}  // namespace Engine
