// Text layout with a fixed-width font: wrapping, alignment, auto-size,
// overflow, colour spans, broken input, and the typing effect.
#include "engine/ui/Text.h"
#include "engine/ui/TextTyper.h"
#include "tests/fixtures/FixedWidthFont.h"
#include "tests/fixtures/UIKit.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Engine::Rect;
using Engine::Vec2;
using namespace Engine::UI;

class UITextTest : public Testing::WorldTest {
 protected:
  // The resolver answers only to the name "ui", and texts here keep their default font name unless
  // a test changes it. The canvas is made after the screen size is set, so it starts at 1280 x
  // 720.
  UITextTest() {
    Screen::Set({1280, 720});
    Fonts::SetResolver([this](std::string_view name) -> IFont* { return name == "ui" ? &font : nullptr; });
    canvas = Testing::MakeCanvas(*world);
  }
  // The resolver captures this fixture and returns a pointer to its font member. The world belongs
  // to the base class and outlives that member, so the resolver is cleared before the font goes.
  ~UITextTest() override { Fonts::SetResolver({}); }

  // A text in a w x h rect with its bottom-left at (100, 100) on the screen.
  Text* MakeText(const std::string& s, Vec2 size, float fontSize = 20) {
    Engine::GameObject* o = Testing::MakeRect(*world, canvas, "Text", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, size});
    Text* text = o->AddComponent<Text>();
    text->fontSize = fontSize;
    text->SetText(s);
    return text;
  }
  // Refresh must run before BuildMeshes, so that the sorted list and the meshes reflect what the
  // test has just changed. Index 0 is enough because the fixture makes a single canvas.
  const UIMesh& Draw() {
    UISystem::Instance().Refresh();
    UISystem::Instance().BuildMeshes();
    return UISystem::Instance().SortedCanvases()[0]->mesh;
  }
  // The bottom-left corner of glyph quad `i`.
  Vec2 GlyphAt(const UIMesh& mesh, size_t i) { return mesh.Vertices()[i * 4].position; }

  Testing::FixedWidthFont font;
  Engine::GameObject* canvas = nullptr;
};

TEST_F(UITextTest, WrapsAtSpacesAndBreaksWordsTooLongForTheLine) {
  // A glyph is half the font size wide, so at size 20 a line holds 60 / 10 = 6. "aaa bbb" would
  // need 7 and breaks at the space; the twelve c's have no space and split 6 + 6.
  Text* text = MakeText("aaa bbb cccccccccccc", {60, 200});  // 6 glyphs of 10 per line
  const UIMesh& mesh = Draw();
  EXPECT_EQ(text->LineCount(), 4);  // "aaa", "bbb", "cccccc", "cccccc"
  EXPECT_EQ(mesh.QuadCount(), 18u) << "spaces draw nothing";
  // Upper-left: the first baseline sits one ascent (16) under the top (300).
  EXPECT_NEAR(GlyphAt(mesh, 0).x, 100.0f, 1e-3);
  EXPECT_NEAR(GlyphAt(mesh, 0).y, 284.0f, 1e-3);
  // Quad 3 is the first "b", since the space before it has no quad: 284 - 20 = 264.
  EXPECT_NEAR(GlyphAt(mesh, 3).y, 264.0f, 1e-3) << "second line one line height lower";
  text->horizontalOverflow = HorizontalOverflow::Overflow;
  EXPECT_EQ(text->LineCount(), 1);
}

TEST_F(UITextTest, NineAlignmentsPlaceTheBlock) {
  struct Case {
    TextAnchor anchor;
    Vec2 firstGlyph;  // "ab" is 20 wide, 20 tall (16 ascent) in a 200 x 100 rect at (100, 100)
  };
  // Vertically the block's top is at 200, 160 or 120 and the baseline 16 lower: the middle row is
  // 100 + (100 - 20) / 2 + 20 - 16 = 144. Horizontally the free 180 units go right, are halved, or
  // go left: 100, 190, 280.
  const Case cases[] = {
      {TextAnchor::UpperLeft, {100, 184}},   {TextAnchor::UpperCenter, {190, 184}},  {TextAnchor::UpperRight, {280, 184}},
      {TextAnchor::MiddleLeft, {100, 144}},  {TextAnchor::MiddleCenter, {190, 144}}, {TextAnchor::MiddleRight, {280, 144}},
      {TextAnchor::LowerLeft, {100, 104}},   {TextAnchor::LowerCenter, {190, 104}},  {TextAnchor::LowerRight, {280, 104}},
  };
  Text* text = MakeText("ab", {200, 100});
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    text->alignment = c.anchor;
    const UIMesh& mesh = Draw();
    ASSERT_EQ(mesh.QuadCount(), 2u);
    EXPECT_NEAR(GlyphAt(mesh, 0).x, c.firstGlyph.x, 1e-3);
    EXPECT_NEAR(GlyphAt(mesh, 0).y, c.firstGlyph.y, 1e-3);
  }
}

TEST_F(UITextTest, AutoSizePicksTheLargestSizeThatFits) {
  Text* text = MakeText("abcdefghij", {100, 100});  // ten glyphs of size/2
  text->autoSize = true;
  // Without wrapping the width alone decides here: at 21 the ten glyphs would take 105 of the 100
  // units.
  text->horizontalOverflow = HorizontalOverflow::Overflow;
  text->fontSizeMin = 8;
  text->fontSizeMax = 40;
  EXPECT_EQ(text->ResolvedFontSize(), 20.0f) << "10 x 20/2 = 100 fills the width";
  text->fontSizeMax = 12;
  EXPECT_EQ(text->ResolvedFontSize(), 12.0f) << "capped at the maximum";
  text->fontSizeMax = 40;
  text->SetText("abcdefghijabcdefghijabcdefghijabcdefghij");
  // Forty glyphs at size 8 still take 40 x 4 = 160 units, so the minimum is returned although it
  // overflows.
  EXPECT_EQ(text->ResolvedFontSize(), 8.0f) << "nothing fits: the minimum";
  text->horizontalOverflow = HorizontalOverflow::Wrap;
  // At 20 the four lines are 80 tall. At 21 only nine glyphs fit a line, which makes five lines
  // and 105 units, more than the height.
  EXPECT_EQ(text->ResolvedFontSize(), 20.0f) << "wrapped, four lines of ten fit";
}

TEST_F(UITextTest, TruncateDropsLinesThatDoNotFit) {
  Text* text = MakeText("a\nb\nc\nd", {100, 50});
  EXPECT_EQ(Draw().QuadCount(), 2u) << "two 20-unit lines fit in 50";
  text->verticalOverflow = VerticalOverflow::Overflow;
  EXPECT_EQ(Draw().QuadCount(), 4u);
}

TEST_F(UITextTest, ColourSpansAndBrokenInput) {
  Text* text = MakeText("a<color=#ff0000>b</color>c<bold>", {400, 100});
  text->color = {0, 0, 1, 1};
  const UIMesh& mesh = Draw();
  // Three letters plus the six characters of "<bold>" make nine.
  ASSERT_EQ(text->CharacterCount(), 9) << "the colour tags go, the unknown tag stays as text";
  // Each glyph has four vertices, so 0, 4 and 8 are the first corners of "a", "b" and "c". The
  // closing tag returns "c" to the text's own colour.
  EXPECT_EQ(mesh.Vertices()[0].color, (Engine::Color{0, 0, 1, 1}));
  EXPECT_EQ(mesh.Vertices()[4].color, (Engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(mesh.Vertices()[8].color, (Engine::Color{0, 0, 1, 1}));

  text->SetText(std::string("ok\xC3") + "\xFF" + "\xE2\x98\x83");  // a cut sequence, a bad byte, a missing glyph
  // "o" and "k" plus one character for each of the three bad pieces; the three-byte sequence is
  // valid and counts once.
  EXPECT_EQ(text->CharacterCount(), 5);
  EXPECT_EQ(Draw().QuadCount(), 5u) << "replacement glyphs instead of a crash";
  EXPECT_EQ(font.lastCodepoint, U'?');
}

TEST_F(UITextTest, WithoutAFontNothingIsDrawn) {
  Text* text = MakeText("hello", {200, 100});
  text->font = "missing";
  EXPECT_EQ(Draw().QuadCount(), 0u);
  EXPECT_EQ(text->PreferredWidth(), 0.0f);
}

TEST_F(UITextTest, TypingRevealsCharactersOnRealTimeWhileTheGameIsStopped) {
  Text* text = MakeText("Help us, traveller!", {400, 100});
  auto* typer = text->GetGameObject().AddComponent<TextTyper>();
  typer->charactersPerSecond = 10;
  int finished = 0;
  typer->onFinished.Add([&] { ++finished; });
  Engine::Time::SetTimeScale(0.0f);
  StepSeconds(0.5f);
  EXPECT_EQ(text->maxVisibleCharacters, 5);
  EXPECT_EQ(Draw().QuadCount(), 4u) << "'Help ' is five characters, four glyphs";
  EXPECT_TRUE(typer->IsTyping());
  // The 19 characters need 1.9 s at ten a second, and 2.5 s have now passed.
  StepSeconds(2.0f);
  EXPECT_FALSE(typer->IsTyping());
  EXPECT_EQ(finished, 1);
  // A finished effect leaves -1, which lifts the limit rather than storing the text's length.
  EXPECT_EQ(text->maxVisibleCharacters, -1);
  typer->Restart();
  typer->Complete();
  typer->Complete();
  EXPECT_EQ(finished, 2) << "completing twice finishes once";
  // The time scale is global, so it is put back for the tests that follow.
  Engine::Time::SetTimeScale(1.0f);
}

}  // namespace
