/*
 * Turns a UTF-8 string with optional colour tags into positioned glyph quads. Parse makes a list
 * of coloured characters, BreakLines splits it into lines, Place puts the glyphs on whole pixels,
 * and PopulateMesh emits the quads. Layout runs these steps and caches the result under a key of
 * its inputs, while Measure keeps its own cache and line list for the preferred size. Glyphs are
 * rasterised at screen scale, and metrics are multiplied by `unit` to get back to canvas units.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Lookup.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// One code point from UTF-8; a broken sequence gives U+FFFD and moves one byte.
char32_t DecodeUtf8(const std::string& s, size_t& i) {
  // The cast matters: a signed char would turn bytes from 0x80 up into negative numbers.
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  int extra = 0;
  char32_t cp = 0;
  if (c < 0x80) {
    ++i;
    return c;
  } else if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07;
  } else {
    ++i;
    return REPLACEMENT;
  }
  // The whole sequence must lie inside the string; a three-byte lead with only one byte after it
  // is broken.
  if (i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return REPLACEMENT;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char cc = byte(i + static_cast<size_t>(k));
    if ((cc & 0xC0) != 0x80) {
      // Skipping only the lead byte lets a valid character right after it still be decoded.
      ++i;
      return REPLACEMENT;
    }
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "#rrggbbaa".
bool ParseHexColor(std::string_view hex, Color& out) {
  if (hex.size() != 7 && hex.size() != 9) return false;
  if (hex[0] != '#') return false;
  float channels[4] = {1, 1, 1, 1};
  // Seven characters give three rounds and leave alpha at 1; nine give four. `out` is written only
  // once all digits are valid.
  for (size_t k = 0; k * 2 + 1 < hex.size(); ++k) {
    const int hi = HexDigit(hex[1 + k * 2]), lo = HexDigit(hex[2 + k * 2]);
    if (hi < 0 || lo < 0) return false;
    channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

// False only when the font lacks both the character and '?'; BreakLines then counts no width and
// Place draws nothing, so the two agree.
bool GlyphOrFallback(IFont& font, char32_t cp, int size, GlyphInfo& g) {
  if (font.Glyph(cp, size, g)) return true;
  return font.Glyph(U'?', size, g);
}

}  // namespace

void Text::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("text", text_);
  v("font", font, AssetNameKind::FontName);
  v("fontSize", fontSize);
  v("autoSize", autoSize);
  v("fontSizeMin", fontSizeMin);
  v("fontSizeMax", fontSizeMax);
  v("alignment", alignment);
  v("horizontalOverflow", horizontalOverflow);
  v("verticalOverflow", verticalOverflow);
  v("lineSpacing", lineSpacing);
  v("richText", richText);
  v("maxVisibleCharacters", maxVisibleCharacters);
  // The visitor may have changed the text or the settings, so both the characters and the layout
  // are rebuilt.
  parsed_ = false;
  hasLayout_ = false;
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // Measure compares this number instead of the text itself.
  ++textGeneration_;
  parsed_ = false;
  hasLayout_ = false;
}

// Colours nest through a stack, and closing a tag returns to the colour outside it.
// "<color=#ff0000>A</color>B" gives a red A and a B without a colour of its own.
void Text::Parse() {
  if (parsed_) return;
  parsed_ = true;
  chars_.clear();
  std::vector<Color> stack;
  size_t i = 0;
  while (i < text_.size()) {
    if (richText && text_[i] == '<') {
      const size_t close = text_.find('>', i);
      if (close != std::string::npos) {
        const std::string_view tag(text_.data() + i + 1, close - i - 1);
        Color c;
        if (tag.starts_with("color=") && ParseHexColor(tag.substr(6), c)) {
          stack.push_back(c);
          i = close + 1;
          continue;
        }
        if (tag == "/color") {
          // A closing tag with nothing open is swallowed without effect.
          if (!stack.empty()) stack.pop_back();
          i = close + 1;
          continue;
        }
      }
      // Anything else is plain text, angle brackets included.
    }
    const char32_t cp = DecodeUtf8(text_, i);
    // Dropped so that "\r\n" makes one line break.
    if (cp == '\r') continue;
    chars_.push_back({cp, stack.empty() ? Color{} : stack.back(), !stack.empty()});
  }
}

int Text::CharacterCount() {
  Parse();
  return static_cast<int>(chars_.size());
}

// Fills `lines` with half-open ranges [first, last) into chars_ and returns the widest width in
// canvas units. A newline belongs to no line. At least one line is always pushed, even for empty
// text, so callers can use size() - 1.
float Text::BreakLines(IFont& f, int rasterSize, float unit, float width, bool wrap, std::vector<Line>& lines) {
  lines.clear();
  const int n = static_cast<int>(chars_.size());
  auto advance = [&](int k) {
    GlyphInfo g;
    return GlyphOrFallback(f, chars_[static_cast<size_t>(k)].codepoint, rasterSize, g) ? g.advance * unit : 0.0f;
  };
  Line current;
  int lastSpace = -1;
  float widthAtSpace = 0.0f;
  float widest = 0.0f;
  auto push = [&](Line line) {
    widest = std::max(widest, line.width);
    lines.push_back(line);
  };
  for (int k = 0; k < n; ++k) {
    const char32_t cp = chars_[static_cast<size_t>(k)].codepoint;
    if (cp == '\n') {
      current.last = k;
      push(current);
      current = {k + 1, k + 1, 0.0f};
      lastSpace = -1;
      continue;
    }
    const float a = advance(k);
    // Spaces may hang over the edge without wrapping, and a line always takes at least one
    // character, so a very narrow rect cannot stall the loop.
    if (wrap && cp != ' ' && k > current.first && current.width + a > width + 1e-3f) {
      if (lastSpace >= current.first) {
        // With "ab cd", advances of 10 and a width of 40, the d overflows: "ab" is pushed with
        // width 20, and the c carried over is measured again, so the new line starts at 10.
        push({current.first, lastSpace, widthAtSpace});
        current.first = lastSpace + 1;
        current.width = 0.0f;
        for (int j = current.first; j < k; ++j) current.width += advance(j);
      } else {
        // One word longer than the line: break it where it overflows.
        push({current.first, k, current.width});
        current = {k, k, 0.0f};
      }
      lastSpace = -1;
    }
    if (cp == ' ') {
      lastSpace = k;
      widthAtSpace = current.width;
    }
    current.width += a;
  }
  current.last = n;
  // A trailing space does not count towards alignment.
  if (current.last > current.first && chars_[static_cast<size_t>(current.last - 1)].codepoint == ' ') {
    current.width -= advance(current.last - 1);
  }
  push(current);
  return widest;
}

float Text::RasterScale() const {
  const float own = std::abs(GetTransform().LossyScale().x);
  const Canvas* root = nullptr;
  for (const Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
    // Keeps overwriting, so the outermost enabled canvas wins.
    if (const Canvas* c = Find<Canvas>(t->GetGameObject()); c != nullptr && c->IsEnabled()) root = c;
  }
  float scale = own;
  if (root != nullptr && root->renderMode == RenderMode::WorldSpace) {
    const float rootScale = std::abs(root->GetTransform().LossyScale().x);
    // In world space the canvas's own scale is divided out: a root at 0.01 with text at 0.02
    // rasterises at 2, not at a fiftieth of its size.
    scale = rootScale > 1e-6f ? own / rootScale : 1.0f;
  }
  // The floor keeps 1 / scale finite for text scaled to zero.
  return std::max(scale, 1e-4f);
}

bool Text::Layout() {
  RectTransform* rectTransform = Rect();
  IFont* f = Fonts::Find(font);
  if (rectTransform == nullptr || f == nullptr) {
    glyphs_.clear();
    lines_.clear();
    return false;
  }
  const Engine::Rect rect = rectTransform->GetRect();
  const float scale = RasterScale();
  // The text is not part of the key; SetText and Fields clear hasLayout_ instead. The atlas
  // generation is, because a changed atlas makes stored texture coordinates stale.
  const Key key{font, fontSize, fontSizeMin, fontSizeMax, lineSpacing, scale, rect,
                static_cast<int>(alignment), static_cast<int>(horizontalOverflow), static_cast<int>(verticalOverflow),
                autoSize, f->AtlasGeneration()};
  Parse();
  if (hasLayout_ && key == key_) return true;
  key_ = key;
  hasLayout_ = true;

  const bool wrap = horizontalOverflow == HorizontalOverflow::Wrap;
  const float unit = 1.0f / scale;  // canvas units per raster pixel
  auto raster = [&](float size) {
    const float px = std::isfinite(size) ? size * scale : 1.0f;
    return static_cast<int>(std::clamp(std::round(px), 1.0f, 1024.0f));
  };
  // Uses lines_ as scratch space, which is why the lines are broken once more after the size is
  // chosen.
  auto fits = [&](float size) {
    const int r = raster(size);
    const float widest = BreakLines(*f, r, unit, rect.width, wrap, lines_);
    const float height = f->LineHeight(r) * unit * lineSpacing * static_cast<float>(lines_.size() - 1) +
                         (f->Ascent(r) + f->Descent(r)) * unit;
    return height <= rect.height + 1e-3f && widest <= rect.width + 1e-3f;
  };
  float size = fontSize;
  if (autoSize) {
    // The largest whole size between the bounds that fits; the minimum when none does.
    int lo = static_cast<int>(std::ceil(std::max(1.0f, std::min(fontSizeMin, fontSizeMax))));
    int hi = static_cast<int>(std::floor(std::max(fontSizeMin, fontSizeMax)));
    hi = std::clamp(hi, lo, 1024);
    while (lo < hi) {
      // Rounded up so that lo = mid always makes progress. From 10 to 13 it tries 12; if that fits
      // it tries 13, and if that fails both ends meet at 12.
      const int mid = (lo + hi + 1) / 2;
      if (fits(static_cast<float>(mid))) {
        lo = mid;
      } else {
        hi = mid - 1;
      }
    }
    size = static_cast<float>(lo);
  }
  resolvedSize_ = size;
  const int r = raster(size);
  BreakLines(*f, r, unit, rect.width, wrap, lines_);
  Place(*f, r, unit, rect);
  // New glyphs may have grown the atlas while placing; place again with the final coordinates.
  if (f->AtlasGeneration() != key_.atlasGeneration) {
    // Storing the new generation lets the next call use the cache instead of laying out again.
    key_.atlasGeneration = f->AtlasGeneration();
    Place(*f, r, unit, rect);
  }
  return true;
}

void Text::Place(IFont& f, int rasterSize, float unit, const Engine::Rect& rect) {
  glyphs_.clear();
  const float lineHeight = f.LineHeight(rasterSize) * unit * lineSpacing;
  const float ascent = f.Ascent(rasterSize) * unit;
  const float descent = f.Descent(rasterSize) * unit;
  // From the top of the first line to the bottom of the last: one step fewer than there are lines,
  // plus ascent and descent.
  const float block = lineHeight * static_cast<float>(lines_.size() - 1) + ascent + descent;
  const int a = static_cast<int>(alignment);
  // Alignment counts row by row through a 3 by 3 grid: 5 is row 1, column 2, the middle right.
  const int row = a / 3, column = a % 3;
  float top = rect.YMax();
  if (row == 1) top = rect.Center().y + block * 0.5f;
  if (row == 2) top = rect.y + block;
  // Whole screen pixels keep glyph edges sharp.
  auto snap = [unit](float v) { return std::round(v / unit) * unit; };
  float baseline = snap(top - ascent);
  for (const Line& line : lines_) {
    // Snapping may push a line up to half a pixel low; only a line that really does not fit is cut.
    if (verticalOverflow == VerticalOverflow::Truncate && baseline - descent < rect.y - unit * 0.5f - 1e-3f) break;
    float pen = rect.x;
    if (column == 1) pen = rect.Center().x - line.width * 0.5f;
    if (column == 2) pen = rect.XMax() - line.width;
    pen = snap(pen);
    for (int k = line.first; k < line.last; ++k) {
      const Char& c = chars_[static_cast<size_t>(k)];
      GlyphInfo g;
      if (!GlyphOrFallback(f, c.codepoint, rasterSize, g)) continue;
      // Characters with an empty quad, such as spaces, add no glyph but still move the pen below.
      if (g.quad.width > 0.0f && g.quad.height > 0.0f) {
        glyphs_.push_back({{pen + g.quad.x * unit, baseline + g.quad.y * unit, g.quad.width * unit, g.quad.height * unit},
                           g.uv, g.texture, c.color, c.hasColor, k});
      }
      pen += g.advance * unit;
    }
    // The step is snapped as well, so each later baseline stays on a whole pixel.
    baseline -= snap(lineHeight);
  }
}

float Text::ResolvedFontSize() {
  Layout();
  return resolvedSize_;
}

int Text::LineCount() {
  Layout();
  return static_cast<int>(lines_.size());
}

float Text::PreferredWidth() {
  Measure();
  return preferredWidth_;
}

float Text::PreferredHeight() {
  Measure();
  return preferredHeight_;
}

void Text::Measure() {
  IFont* f = Fonts::Find(font);
  if (f == nullptr) {
    hasMeasure_ = false;
    preferredWidth_ = preferredHeight_ = 0.0f;
    return;
  }
  const bool wrap = horizontalOverflow == HorizontalOverflow::Wrap;
  RectTransform* rectTransform = Rect();
  // Zero when not wrapping, so resizing the rect does not cause a new measurement.
  const float width = wrap && rectTransform != nullptr ? rectTransform->GetRect().width : 0.0f;
  const float scale = RasterScale();
  const MeasureKey key{font, fontSize, lineSpacing, scale, width, textGeneration_, wrap};
  if (hasMeasure_ && key == measureKey_) return;
  measureKey_ = key;
  hasMeasure_ = true;
  Parse();
  const float unit = 1.0f / scale;
  const float px = std::isfinite(fontSize) ? fontSize * scale : 1.0f;
  const int r = static_cast<int>(std::clamp(std::round(px), 1.0f, 1024.0f));
  // The preferred width is that of the unwrapped text; the height below comes from the lines as
  // wrapped. Both use fontSize, not the size autoSize settles on.
  preferredWidth_ = BreakLines(*f, r, unit, 0.0f, false, measureLines_);
  if (wrap) BreakLines(*f, r, unit, width, true, measureLines_);
  // Lines step by whole pixels when placed (Place), so the height counts the snapped step.
  const float step = std::round(f->LineHeight(r) * lineSpacing) * unit;
  // Three lines with a step of 20 and ascent plus descent of 18 give 58.
  preferredHeight_ = step * static_cast<float>(measureLines_.size() - 1) + (f->Ascent(r) + f->Descent(r)) * unit;
}

void Text::PopulateMesh(UIMesh& mesh, const DrawState& state) {
  if (!Layout()) return;
  const Color base = FinalColor(state.alpha);
  if (base.a <= 0.0f) return;
  const Transform& t = GetTransform();
  for (const PlacedGlyph& g : glyphs_) {
    // Glyphs are stored in character order, so the loop can stop here. Spaces and newlines count
    // too: a limit of 2 on "a b" shows only the a. A negative limit shows everything.
    if (maxVisibleCharacters >= 0 && g.index >= maxVisibleCharacters) break;
    // A tag replaces the text's own colour but still takes the tint and the overall alpha, so
    // tagged words fade with the rest.
    const Color c = g.hasColor ? Color{g.color.r * Tint().r, g.color.g * Tint().g, g.color.b * Tint().b, g.color.a * base.a}
                               : base;
    mesh.Begin(g.texture, state.clip);
    const Engine::Rect& q = g.quad;
    const Vec2 p[4] = {t.TransformPoint({q.x, q.y}), t.TransformPoint({q.x, q.YMax()}),
                       t.TransformPoint({q.XMax(), q.YMax()}), t.TransformPoint({q.XMax(), q.y})};
    // Same corner order as the positions above; the two must match or the glyph is drawn twisted.
    const Vec2 uv[4] = {{g.uv.x, g.uv.y}, {g.uv.x, g.uv.YMax()}, {g.uv.XMax(), g.uv.YMax()}, {g.uv.XMax(), g.uv.y}};
    mesh.Quad(p, uv, c);
  }
}

}  // namespace Engine::UI
