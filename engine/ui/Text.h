#pragma once
// A label in a UI rect: font and size (or the largest size between a minimum
// and a maximum that fits), nine alignments, word wrapping or one long line,
// lines that do not fit cut off or allowed to run over, and colour spans
// (<color=#rrggbb>…</color>). `maxVisibleCharacters` reveals only the first
// characters, for the typing effect of dialogs.
//
// The layout is cached and redone only when the text, its settings, its rect
// or its scale on screen change.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/UIFont.h"

namespace Engine::UI {

enum class TextAnchor {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};
enum class HorizontalOverflow { Wrap = 0, Overflow = 1 };
enum class VerticalOverflow { Truncate = 0, Overflow = 1 };

class Text final : public Graphic {
  ENGINE_COMPONENT(Text)

 public:
  std::string font = "ui";
  float fontSize = 32.0f;  // canvas units
  bool autoSize = false;
  float fontSizeMin = 10.0f;
  float fontSizeMax = 72.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
  float lineSpacing = 1.0f;  // multiple of the font's line height
  bool richText = true;
  int maxVisibleCharacters = -1;  // -1: all

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  // Characters once tags are taken out (what maxVisibleCharacters counts).
  int CharacterCount();
  // The size the last layout used (the fitted one with autoSize).
  float ResolvedFontSize();
  // Width of the longest line on one unwrapped line at the authored size, canvas units.
  float PreferredWidth();
  // Height of every line at the authored size, wrapped at the rect's present
  // width when the text wraps. Both are remembered until an input changes.
  float PreferredHeight();
  // Lines of the last layout.
  int LineCount();

  void PopulateMesh(UIMesh& mesh, const DrawState& state) override;
  void Fields(FieldVisitor& v) override;

 private:
  struct Char {
    char32_t codepoint;
    Color color;
    bool hasColor;
  };
  struct PlacedGlyph {
    Engine::Rect quad;  // local space of the rect
    Engine::Rect uv;
    const Texture* texture;
    Color color;
    bool hasColor;
    int index;  // character index, for maxVisibleCharacters
  };
  struct Line {
    int first = 0, last = 0;  // characters [first, last)
    float width = 0.0f;
  };
  void Parse();
  // Screen pixels per canvas unit for rasterising: the overlay's scale on
  // screen, or plain canvas units inside a world-space canvas.
  float RasterScale() const;
  bool Layout();  // false when there is no font
  // Breaks the characters into lines at `size`; returns the widest line.
  float BreakLines(IFont& font, int rasterSize, float unit, float width, bool wrap, std::vector<Line>& lines);
  void Place(IFont& font, int rasterSize, float unit, const Engine::Rect& rect);

  std::string text_;
  std::vector<Char> chars_;
  bool parsed_ = false;
  std::vector<Line> lines_;
  std::vector<PlacedGlyph> glyphs_;
  float resolvedSize_ = 0.0f;
  // What the cached layout was made from.
  struct Key {
    std::string font;
    float fontSize, fontSizeMin, fontSizeMax, lineSpacing, scale;
    Engine::Rect rect;
    int alignment, horizontal, vertical;
    bool autoSize;
    uint32_t atlasGeneration;
    bool operator==(const Key&) const = default;
  };
  Key key_{};
  bool hasLayout_ = false;
  // What the remembered preferred sizes were measured from.
  struct MeasureKey {
    std::string font;
    float fontSize, lineSpacing, scale, width;
    uint64_t textGeneration;
    bool wrap;
    bool operator==(const MeasureKey&) const = default;
  };
  void Measure();
  MeasureKey measureKey_{};
  bool hasMeasure_ = false;
  float preferredWidth_ = 0.0f;
  float preferredHeight_ = 0.0f;
  std::vector<Line> measureLines_;  // kept so that measuring again does not allocate
  uint64_t textGeneration_ = 0;
};

}  // namespace Engine::UI

template <>
struct Engine::EnumNames<Engine::UI::TextAnchor> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {
      {"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},  {"MiddleLeft", 3}, {"MiddleCenter", 4},
      {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}};
};
template <>
struct Engine::EnumNames<Engine::UI::HorizontalOverflow> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {{"Wrap", 0}, {"Overflow", 1}};
};
template <>
struct Engine::EnumNames<Engine::UI::VerticalOverflow> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {{"Truncate", 0}, {"Overflow", 1}};
};
