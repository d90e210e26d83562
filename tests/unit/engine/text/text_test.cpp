// UTF-8 decoding, the font fallback chain and line wrapping.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/text/Font.h"
#include "engine/text/Text.h"

namespace {

using Engine::DecodeUtf8;

TEST(TextTest, DecodesUtf8AndReplacesMalformedBytesWithoutOverreading) {
  struct Case {
    std::string bytes;
    std::vector<uint32_t> expected;
  };
  const Case cases[] = {
      {"Ab", {'A', 'b'}},
      {"\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},                 // été
      {"\xE4\xBD\xA0\xE5\xA5\xBD", {0x4F60, 0x597D}},           // 你好
      {"\xF0\x9F\x92\x8E", {0x1F48E}},                          // a gem
      {"\xE4\xBD", {0xFFFD, 0xFFFD}},                           // cut short at the end
      {"\xC0\xAF", {0xFFFD, 0xFFFD}},                           // overlong
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},               // a surrogate
      {"a\xFFz", {'a', 0xFFFD, 'z'}},
  };
  std::vector<uint32_t> out;
  for (const Case& c : cases) {
    DecodeUtf8(c.bytes, out);
    EXPECT_EQ(out, c.expected) << c.bytes;
  }
}

TEST(TextTest, FallsBackToTheCjkFaceAndWrapsAtSpacesAndBetweenCjkCharacters) {
  Engine::Font& font = Engine::Font::Default();
  if (!font.IsUsable()) GTEST_SKIP() << "no system fonts";
  EXPECT_TRUE(font.GetGlyph('A', 24).valid);
  EXPECT_TRUE(font.GetGlyph(0x4F60, 24).valid);  // not in Noto Sans: found in the CJK face
  EXPECT_FALSE(font.GetGlyph(' ', 24).valid);
  EXPECT_GT(font.GetGlyph(' ', 24).advance, 0.0f);
  const Engine::Glyph& outlined = font.GetGlyph('A', 24, 2);
  EXPECT_GT(outlined.width, font.GetGlyph('A', 24).width);

  Engine::TextStyle style;
  style.pixelSize = 20;
  const Engine::TextMetrics one = Engine::MeasureText("gold gold gold gold", style);
  EXPECT_EQ(one.lines, 1);
  style.maxWidth = one.width * 0.55f;
  const Engine::TextMetrics wrapped = Engine::MeasureText("gold gold gold gold", style);
  EXPECT_EQ(wrapped.lines, 2);
  EXPECT_LE(wrapped.width, style.maxWidth);
  EXPECT_EQ(Engine::MeasureText("a\nb\n\nc", Engine::TextStyle{}).lines, 4);
  Engine::TextStyle narrow;
  narrow.pixelSize = 20;
  narrow.maxWidth = 45;  // about two CJK characters
  EXPECT_GE(Engine::MeasureText("你好世界你好", narrow).lines, 3);
  narrow.maxWidth = 1;  // narrower than any glyph: one per line, no endless loop
  EXPECT_EQ(Engine::MeasureText("abc", narrow).lines, 3);
}

TEST(TextTest, AMissingFontFileIsReportedAndDrawsNothing) {
  Engine::LogCapture logs;
  Engine::Font font({"/nonexistent/font.ttf"});
  EXPECT_FALSE(font.IsUsable());
  EXPECT_TRUE(logs.Contains("text.font_missing"));
  EXPECT_FALSE(font.GetGlyph('A', 24).valid);
}

TEST(TextTest, TheFaceInsideACollectionIsTheOneAsked) {
  const std::string cjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  struct Case {
    int face;
    const char* family;
  };
  const Case cases[] = {{0, "Noto Sans CJK JP"}, {1, "Noto Sans CJK KR"}, {2, "Noto Sans CJK SC"}, {3, "Noto Sans CJK TC"}};
  for (const Case& c : cases) {
    Engine::Font font(std::vector<Engine::FontFace>{{cjk, c.face}});
    ASSERT_TRUE(font.IsUsable()) << c.face;
    EXPECT_EQ(font.FaceFamilies(), std::vector<std::string>{c.family});
    EXPECT_TRUE(font.GetGlyph(0xD55C, 24).valid) << "Hangul draws from every CJK face";  // 한
  }

  // A face the file does not have, or no face number at all: skipped with a warning, the rest kept.
  Engine::LogCapture logs;
  Engine::Font font(std::vector<Engine::FontFace>{{cjk, 99}, {cjk, -1}, {cjk, 1}});
  EXPECT_EQ(font.FaceFamilies(), std::vector<std::string>{"Noto Sans CJK KR"});
  EXPECT_TRUE(logs.Contains("text.font_missing"));
  EXPECT_TRUE(logs.Contains("text.font_face"));
}

}  // namespace
