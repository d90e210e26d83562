// Layout groups and the content size fitter: where each group puts its
// children (padding, spacing, alignment, reverse order, sizes controlled or
// kept, shrinking and expanding, inactive children skipped), grids by
// columns and rows, nested groups with wrapped text, lists that grow with
// their rows, and the promise that nothing is placed again while nothing
// changed.
#include <cmath>
#include <functional>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISprite.h"
#include "tests/fixtures/FixedWidthFont.h"
#include "tests/fixtures/UIKit.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Engine::GameObject;
using Engine::Rect;
using Engine::Vec2;
using namespace Engine::UI;

// A child's rect measured from its parent's top-left corner, y running down.
struct Placed {
  // Read with the parent's top-left corner as (0, 0): a child 5 in from the left and 7 down from
  // the top has x 5 and y 7, whatever either pivot is.
  float x, y, width, height;
};

// Shared setup for the layout tests: a fixed 1280 x 720 screen, one canvas, and resolvers that
// hand out test fonts and sprites. Trees are built with the Make helpers, laid out by Refresh,
// then checked through ExpectPlaced, LayoutSizesOf or the rects themselves.
class LayoutGroupsTest : public Testing::WorldTest {
 protected:
  LayoutGroupsTest() {
    Screen::Set({1280, 720});
    // The lambda captures this and returns the address of a member, so it must not outlive the
    // fixture; the destructor takes it out again.
    Fonts::SetResolver([this](std::string_view name) -> IFont* { return name == "ui" ? &font : nullptr; });
    canvas = Testing::MakeCanvas(*world);
  }
  // The resolvers are set through static calls and would carry over into the next test. This body
  // runs before the font member is destroyed, so no lookup can return a dangling font. The sprite
  // resolver is cleared here too, because a test that installs one does not remove it itself.
  ~LayoutGroupsTest() override {
    Fonts::SetResolver({});
    Sprites::SetResolver({});
  }

  // Anchors and pivot all sit at the middle, so the rect has a fixed size centred in its parent
  // until a layout group moves it.
  GameObject* MakeBox(GameObject* parent, const std::string& name, Vec2 size) {
    return Testing::MakeRect(*world, parent, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size});
  }
  // A child that asks for `preferred` through a LayoutElement; its own rect starts at `own`.
  GameObject* MakeItem(GameObject* parent, const std::string& name, Vec2 preferred, Vec2 own = {20, 10}) {
    GameObject* item = MakeBox(parent, name, own);
    // Just the preferred sizes are set. The minimum then counts as 0, which is what lets a short
    // group squeeze these children.
    auto* element = item->AddComponent<LayoutElement>();
    element->preferredWidth = preferred.x;
    element->preferredHeight = preferred.y;
    return item;
  }
  // The rect starts at 10 x 10, narrower than nearly any string used here, so a test that cares
  // about wrapping must widen it, put it in a group or switch wrapping off.
  Text* MakeText(GameObject* parent, const std::string& s, float fontSize = 20) {
    Text* text = MakeBox(parent, "Text", {10, 10})->AddComponent<Text>();
    text->fontSize = fontSize;
    text->SetText(s);
    return text;
  }
  void Refresh() { UISystem::Instance().Refresh(); }

  // Needs a child whose parent has a RectTransform, and ignores scale and rotation. Each rect is
  // relative to its own pivot, so the child's local position is added before comparing edges. With
  // a centred 200 x 300 parent (left -100, top 150) and a 50 x 40 child at (-70, 123), x is -70 -
  // 25 + 100 = 5 and y is 150 - (123 + 20) = 7.
  static Placed PlacedIn(GameObject& child) {
    RectTransform* rect = child.GetComponent<RectTransform>();
    RectTransform* parent = rect->ParentRect();
    const Rect r = rect->GetRect();
    const Rect p = parent->GetRect();
    const Engine::Vec3 local = child.GetTransform().LocalPosition();
    return {local.x + r.x - p.x, p.YMax() - (local.y + r.YMax()), r.width, r.height};
  }
  // The trace adds the child's name to a failure. The tolerance absorbs float rounding and
  // expected values written as rounded thirds, such as 87.333.
  static void ExpectPlaced(GameObject& child, const Placed& expected) {
    SCOPED_TRACE(child.Name());
    const Placed actual = PlacedIn(child);
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
  }

  // Glyphs are half the font size wide and lines are as tall as the size, so expected text sizes
  // can be worked out by hand: 10 per character at size 20.
  Testing::FixedWidthFont font;
  GameObject* canvas = nullptr;
};

// One row of the table for both directions. The control and expand flags each drive the width and
// height settings together, so a case cannot mix them per axis.
struct LinearCase {
  const char* name;
  bool vertical;
  Vec2 groupSize;
  TextAnchor alignment;
  bool control;
  bool expand;
  bool reverse;
  bool hideMiddle;
  Placed expected[3];  // A, B, C; B's is unused when it is hidden
};

// Children ask for A 50x40, B 80x60, C 30x20 and start 20x10 of their own.
// Padding left 5, top 7, right 3, bottom 0; spacing 10.
TEST_F(LayoutGroupsTest, RowsAndColumnsPlaceTheirChildren) {
  using enum TextAnchor;
  // In a column the children need 7 + 40 + 10 + 60 + 10 + 20 = 147 of the 300 height, leaving 153.
  // Centring puts half above, so A starts at 7 + 76.5 = 83.5. Expanding gives each child a third,
  // 51, so A becomes 91 tall. Across, 200 - 5 - 3 = 192 is usable, and a centred A starts at 5 +
  // (192 - 50) / 2 = 76.
  const LinearCase cases[] = {
      {"column, upper left",
       true,
       {200, 300},
       UpperLeft,
       true,
       false,
       false,
       false,
       {{5, 7, 50, 40}, {5, 57, 80, 60}, {5, 127, 30, 20}}},
      {"column, centred",
       true,
       {200, 300},
       MiddleCenter,
       true,
       false,
       false,
       false,
       {{76, 83.5f, 50, 40}, {61, 133.5f, 80, 60}, {86, 203.5f, 30, 20}}},
      {"column, lower right, reversed",
       true,
       {200, 300},
       LowerRight,
       true,
       false,
       true,
       false,
       {{147, 260, 50, 40}, {117, 190, 80, 60}, {167, 160, 30, 20}}},
      {"column, expanded both ways",
       true,
       {200, 300},
       UpperLeft,
       true,
       true,
       false,
       false,
       {{5, 7, 192, 91}, {5, 108, 192, 111}, {5, 229, 192, 71}}},
      {"column, sizes kept",
       true,
       {200, 300},
       UpperLeft,
       false,
       false,
       false,
       false,
       {{5, 7, 20, 10}, {5, 27, 20, 10}, {5, 47, 20, 10}}},
      {"column, sizes kept, centred",
       true,
       {200, 300},
       MiddleCenter,
       false,
       false,
       false,
       false,
       {{91, 128.5f, 20, 10}, {91, 148.5f, 20, 10}, {91, 168.5f, 20, 10}}},
      // min sizes are 0: at 87 of 147 the children get half their preferred heights.
      {"column too short shrinks towards min",
       true,
       {200, 87},
       UpperLeft,
       true,
       false,
       false,
       false,
       {{5, 7, 50, 20}, {5, 37, 80, 30}, {5, 77, 30, 10}}},
      {"column skips an inactive child",
       true,
       {200, 300},
       UpperLeft,
       true,
       false,
       false,
       true,
       {{5, 7, 50, 40}, {}, {5, 57, 30, 20}}},
      {"row, upper left",
       false,
       {300, 200},
       UpperLeft,
       true,
       false,
       false,
       false,
       {{5, 7, 50, 40}, {65, 7, 80, 60}, {155, 7, 30, 20}}},
      {"row, centred",
       false,
       {300, 200},
       MiddleCenter,
       true,
       false,
       false,
       false,
       {{61, 83.5f, 50, 40}, {121, 73.5f, 80, 60}, {211, 93.5f, 30, 20}}},
      {"row, reversed",
       false,
       {300, 200},
       UpperLeft,
       true,
       false,
       true,
       false,
       {{135, 7, 50, 40}, {45, 7, 80, 60}, {5, 7, 30, 20}}},
      {"row, expanded both ways",
       false,
       {300, 200},
       UpperLeft,
       true,
       true,
       false,
       false,
       {{5, 7, 87.333f, 193}, {102.333f, 7, 117.333f, 193}, {229.667f, 7, 67.333f, 193}}},
      {"row skips an inactive child",
       false,
       {300, 200},
       UpperLeft,
       true,
       false,
       false,
       true,
       {{5, 7, 50, 40}, {}, {65, 7, 30, 20}}},
  };
  for (const LinearCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* holder = MakeBox(canvas, c.name, c.groupSize);
    // The two arms have different pointer types; casting one to the shared base gives the
    // conditional a single type, and the settings below then apply to either direction.
    LinearLayoutGroup* group = c.vertical ? static_cast<LinearLayoutGroup*>(holder->AddComponent<VerticalLayoutGroup>())
                                          : holder->AddComponent<HorizontalLayoutGroup>();
    // The order is left, bottom, right, top, so the 7 is the top padding.
    group->padding = {5, 0, 3, 7};
    group->spacing = 10;
    group->childAlignment = c.alignment;
    // With control off the children keep their own 20 x 10, and the preferred sizes no longer
    // matter: a column then steps by 10 + 10 = 20.
    group->childControlWidth = group->childControlHeight = c.control;
    group->childForceExpandWidth = group->childForceExpandHeight = c.expand;
    group->reverseArrangement = c.reverse;
    GameObject* items[3] = {MakeItem(holder, "A", {50, 40}), MakeItem(holder, "B", {80, 60}),
                            MakeItem(holder, "C", {30, 20})};
    // A hidden child gives up its spacing as well as its size, so in the column C moves up to 7 +
    // 40 + 10 = 57.
    if (c.hideMiddle) items[1]->SetActive(false);
    Refresh();
    for (int i = 0; i < 3; ++i) {
      if (c.hideMiddle && i == 1) continue;
      ExpectPlaced(*items[i], c.expected[i]);
    }
    // The holder stays under the canvas until teardown; switching it off keeps a finished case out
    // of the refreshes that follow.
    holder->SetActive(false);
  }
}

// Checking the first and fifth cells pins down the starting corner, the fill direction and where
// the grid wraps.
struct GridCase {
  const char* name;
  GridConstraint constraint;
  // Columns or rows, depending on the constraint; the flexible case derives its own number from
  // the width.
  int count;
  GridAxis startAxis;
  GridCorner corner;
  Vec2 spacing;
  Vec2 cell0;  // where the first child lands
  Vec2 cell4;  // ... and the fifth
  // Size of the whole block of cells and gaps: three columns by two rows is 3 * 40 + 2 * 10 = 140
  // by 2 * 30 + 5 = 65.
  Vec2 preferred;
};

// Five cells of 40 x 30 in a 160 x 100 grid (no padding, upper-left alignment).
TEST_F(LayoutGroupsTest, GridFillsByColumnsOrRows) {
  using enum GridCorner;
  // The fifth cell has index 4. With three columns it is column 1, row 1, at (50, 35); filled down
  // two rows it is column 2, row 0, at (100, 0). Flexible also picks three columns, since a fourth
  // would need 190 of 160. From the lower right, the first cell takes the last slot of the 140 x
  // 65 block, (100, 35), and the block itself stays at the upper left.
  const GridCase cases[] = {
      {"three columns",
       GridConstraint::FixedColumnCount,
       3,
       GridAxis::Horizontal,
       UpperLeft,
       {10, 5},
       {0, 0},
       {50, 35},
       {140, 65}},
      {"two rows, filled down",
       GridConstraint::FixedRowCount,
       2,
       GridAxis::Vertical,
       UpperLeft,
       {10, 5},
       {0, 0},
       {100, 0},
       {140, 65}},
      {"as many columns as fit",
       GridConstraint::Flexible,
       0,
       GridAxis::Horizontal,
       UpperLeft,
       {10, 5},
       {0, 0},
       {50, 35},
       {140, 65}},
      {"three columns from the lower right",
       GridConstraint::FixedColumnCount,
       3,
       GridAxis::Horizontal,
       LowerRight,
       {10, 5},
       {100, 35},
       {50, 0},
       {140, 65}},
      {"a count below one is one column",
       GridConstraint::FixedColumnCount,
       0,
       GridAxis::Horizontal,
       UpperLeft,
       {0, 0},
       {0, 0},
       {0, 120},
       {40, 150}},
      {"spacing that is not a number counts as none",
       GridConstraint::FixedColumnCount,
       3,
       GridAxis::Horizontal,
       UpperLeft,
       {NAN, 5},
       {0, 0},
       {40, 35},
       {120, 65}},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* holder = MakeBox(canvas, c.name, {160, 100});
    auto* grid = holder->AddComponent<GridLayoutGroup>();
    grid->cellSize = {40, 30};
    grid->spacing = c.spacing;
    grid->constraint = c.constraint;
    grid->constraintCount = c.count;
    grid->startAxis = c.startAxis;
    grid->startCorner = c.corner;
    std::vector<GameObject*> cells;
    // The 7 x 7 start differs from the 40 x 30 cell size, so the checks below fail unless the grid
    // sets sizes as well as positions.
    for (int i = 0; i < 5; ++i) cells.push_back(MakeBox(holder, "Cell " + std::to_string(i), {7, 7}));
    Refresh();
    ExpectPlaced(*cells[0], {c.cell0.x, c.cell0.y, 40, 30});
    ExpectPlaced(*cells[4], {c.cell4.x, c.cell4.y, 40, 30});
    // Axis 0 is horizontal and axis 1 vertical.
    const AxisSizes width = LayoutSizesOf(*holder, 0), height = LayoutSizesOf(*holder, 1);
    EXPECT_NEAR(width.preferred, c.preferred.x, 0.01f);
    EXPECT_NEAR(height.preferred, c.preferred.y, 0.01f);
    holder->SetActive(false);
  }
}

TEST_F(LayoutGroupsTest, TextAndImageSayWhatSizeTheyWant) {
  // The fixed-width font: a glyph is half the size wide, a line the size tall.
  Text* line = MakeText(canvas, "twelve chars");
  // Without this the 10-wide starting rect would wrap the text and the height below would be more
  // than one line.
  line->horizontalOverflow = HorizontalOverflow::Overflow;
  EXPECT_FLOAT_EQ(LayoutSizesOf(line->GetGameObject(), 0).preferred, 120.0f);
  EXPECT_FLOAT_EQ(LayoutSizesOf(line->GetGameObject(), 1).preferred, 20.0f);

  Text* wrapped = MakeText(canvas, "aaaa bbbb cccc");
  // Preferred height depends on the width the text has now, while preferred width is that of the
  // unwrapped line. At 100 wide, "aaaa bbbb" takes 90 and "cccc" goes to a second line, yet the
  // preferred width stays 14 * 10 = 140.
  wrapped->GetGameObject().GetComponent<RectTransform>()->SetSizeDelta({100, 10});
  EXPECT_FLOAT_EQ(LayoutSizesOf(wrapped->GetGameObject(), 0).preferred, 140.0f);
  EXPECT_FLOAT_EQ(LayoutSizesOf(wrapped->GetGameObject(), 1).preferred, 40.0f) << "two lines at 100 wide";
  wrapped->SetText("aaaa");
  EXPECT_FLOAT_EQ(LayoutSizesOf(wrapped->GetGameObject(), 1).preferred, 20.0f) << "a new text is measured again";

  // Returning false marks a sprite as unknown, which is how "missing" ends up with a preferred
  // size of 0 further down.
  Sprites::SetResolver([](std::string_view path, UISprite& out) {
    if (path != "frame") return false;
    out.size = {64, 48};
    out.borderLeft = out.borderRight = 10;
    out.borderTop = out.borderBottom = 12;
    return true;
  });
  Image* image = Testing::MakeImage(*world, canvas, "Image");
  image->sprite = "frame";
  EXPECT_EQ(LayoutSizesOf(image->GetGameObject(), 0).preferred, 64.0f);
  EXPECT_EQ(LayoutSizesOf(image->GetGameObject(), 1).min, 0.0f);
  // The minimum height becomes the top and bottom borders, 12 + 12 = 24; before this the same
  // sprite had a minimum of 0.
  image->type = ImageType::Sliced;
  EXPECT_EQ(LayoutSizesOf(image->GetGameObject(), 1).min, 24.0f) << "a sliced frame needs its borders";
  image->sprite = "missing";
  EXPECT_EQ(LayoutSizesOf(image->GetGameObject(), 0).preferred, 0.0f);

  // An element's own values win over its content's; nonsense counts as 0.
  auto* element = line->GetGameObject().AddComponent<LayoutElement>();
  element->preferredWidth = 33;
  element->minHeight = NAN;
  EXPECT_EQ(LayoutSizesOf(line->GetGameObject(), 0).preferred, 33.0f);
  EXPECT_EQ(LayoutSizesOf(line->GetGameObject(), 1).min, 0.0f);
}

TEST_F(LayoutGroupsTest, ATextAsTallAsItAsksKeepsItsLinesWherePixelsFall) {
  // Pixel snapping may put the last line a fraction below a rect exactly as
  // tall as the text; that line must still be drawn.
  // Authored for 1920 x 1080 on a 1280 x 720 screen: a pixel is 1.5 canvas units.
  canvas->AddComponent<CanvasScaler>()->referenceResolution = {1920, 1080};
  // At 1.5 units per pixel, 18 and 24 come to 12 and 16 whole pixels, while 20, 22 and 26 fall
  // between pixels, so both situations are covered.
  for (const float size : {18.0f, 20.0f, 22.0f, 24.0f, 26.0f}) {
    SCOPED_TRACE(size);
    GameObject* holder = MakeBox(canvas, "Holder", {200, 300});
    // Expanding would stretch the text's rect to the holder's 300 and leave room to spare.
    // Switched off, the rect is exactly as tall as the text asks.
    holder->AddComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
    MakeText(holder, "ab", size);
    Refresh();
    UISystem::Instance().BuildMeshes();
    // Four vertices per glyph, two glyphs; a dropped line would leave none. The mesh belongs to
    // the whole canvas, so the holder must be switched off before the next size or its glyphs
    // would be counted again.
    EXPECT_EQ(UISystem::Instance().SortedCanvases()[0]->mesh.Vertices().size(), 2u * 4u) << "both glyphs";
    holder->SetActive(false);
  }
}

TEST_F(LayoutGroupsTest, NestedGroupsSettleWidthsBeforeWrappedHeightsInOneRefresh) {
  GameObject* column = MakeBox(canvas, "Column", {200, 10});
  auto* outer = column->AddComponent<VerticalLayoutGroup>();
  outer->padding = {0, 4, 0, 6};
  outer->spacing = 8;
  outer->childForceExpandHeight = false;
  // The column starts 10 tall, so its final height has to come from its children through the
  // fitter.
  column->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;

  GameObject* row = MakeBox(column, "Row", {10, 10});
  row->AddComponent<HorizontalLayoutGroup>()->childForceExpandHeight = false;
  // 29 characters, 290 wide unwrapped; the row is 200 wide, so two lines of 20.
  Text* text = MakeText(row, "aaaa bbbb cccc dddd eeee ffff");
  GameObject* footer = MakeItem(column, "Footer", {0, 30});

  // A single call on purpose. The width must pass from column to row to text before heights are
  // asked for; measured at its starting width of 10, the text would wrap into many more lines than
  // two.
  Refresh();
  ExpectPlaced(*row, {0, 6, 200, 40});
  ExpectPlaced(text->GetGameObject(), {0, 0, 200, 40});
  EXPECT_EQ(text->LineCount(), 2);
  // Top padding, row and spacing: 6 + 40 + 8 = 54. The footer prefers a width of 0 and still gets
  // 200, because width expansion is left on.
  ExpectPlaced(*footer, {0, 54, 200, 30});
  EXPECT_NEAR(column->GetComponent<RectTransform>()->Size().y, 6 + 40 + 8 + 30 + 4, 0.01f);
}

TEST_F(LayoutGroupsTest, AFittedListGrowsAndShrinksWithItsRows) {
  // Anchors and pivot are at the top-left corner, so a change of height moves the bottom edge and
  // leaves the top where it was.
  GameObject* list = Testing::MakeRect(*world, canvas, "List", {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {240, 0}});
  auto* group = list->AddComponent<VerticalLayoutGroup>();
  group->spacing = 5;
  group->padding = {0, 10, 0, 10};
  auto* fitter = list->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = FitMode::PreferredSize;
  RectTransform* rect = list->GetComponent<RectTransform>();
  // Laid out while still empty, to record the top edge before any row exists.
  Refresh();
  const Rect topBefore = rect->WorldBounds();

  std::vector<GameObject*> rows;
  for (int n = 1; n <= 4; ++n) {
    rows.push_back(MakeItem(list, "Row " + std::to_string(n), {0, 50}));
    Refresh();
    // Padding of 20, n rows of 50 and n - 1 gaps of 5: four rows give 20 + 200 + 15 = 235.
    EXPECT_NEAR(rect->Size().y, 20 + 50.0f * n + 5.0f * (n - 1), 0.01f) << n << " rows";
  }
  // Takes away one row and one gap, leaving three rows and two gaps.
  rows[1]->SetActive(false);
  Refresh();
  EXPECT_NEAR(rect->Size().y, 20 + 150 + 10, 0.01f);
  EXPECT_NEAR(rect->WorldBounds().YMax(), topBefore.YMax(), 0.01f) << "anchored at the top, it grows downwards";

  // Settings are inputs too: changing one lays the list out again.
  fitter->horizontalFit = FitMode::MinSize;  // rows ask for no width at least
  Refresh();
  EXPECT_NEAR(rect->Size().x, 0, 0.01f);
  group->spacing = 0;
  Refresh();
  EXPECT_NEAR(rect->Size().y, 20 + 150, 0.01f);
}

TEST_F(LayoutGroupsTest, NothingIsPlacedAgainUntilAnInputChanges) {
  GameObject* holder = MakeBox(canvas, "Holder", {300, 400});
  holder->AddComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
  holder->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  GameObject* first = MakeItem(holder, "First", {0, 40});
  Text* label = MakeText(holder, "a label");
  GameObject* row = MakeBox(holder, "Row", {10, 10});
  row->AddComponent<HorizontalLayoutGroup>();
  GameObject* cell = MakeItem(row, "Cell", {30, 30});
  Refresh();

  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  // The order matters: changes add up on the same tree. The child deactivated by one entry is
  // activated by the next, and later entries work on a holder that already has the extra child.
  const Change changes[] = {
      {"a child asks for another size", [&] { first->GetComponent<LayoutElement>()->preferredHeight = 60; }},
      {"a text changes", [&] { label->SetText("a much longer label that wraps"); }},
      {"a child is deactivated", [&] { first->SetActive(false); }},
      {"a child is activated", [&] { first->SetActive(true); }},
      {"a child is added",
       [&] {
         MakeItem(holder, "Late", {0, 25});
       }},
      {"a child is moved in the order", [&] { first->GetTransform().SetSiblingIndex(2); }},
      {"a group setting changes", [&] { holder->GetComponent<VerticalLayoutGroup>()->spacing = 3; }},
      {"a fitter setting changes",
       [&] { holder->GetComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize; }},
      {"the group is resized",
       [&] {
         holder->GetComponent<RectTransform>()->SetSizeDelta({280, 400});
       }},
      {"a nested child changes", [&] { cell->GetComponent<LayoutElement>()->preferredHeight = 45; }},
      {"a child is left out", [&] { label->GetGameObject().AddComponent<LayoutElement>()->ignoreLayout = true; }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    // Settled: frames with nothing new place nothing and recompute no rect.
    Refresh();
    // The counters keep running across tests and changes, so they are compared with a reading
    // taken here rather than with fixed numbers.
    const uint64_t passes = LayoutPassCount();
    const uint64_t rects = RectTransform::RecomputeCount();
    for (int i = 0; i < 5; ++i) Refresh();
    EXPECT_EQ(LayoutPassCount(), passes);
    EXPECT_EQ(RectTransform::RecomputeCount(), rects);
    change.apply();
    Refresh();
    // Asks for at least one more pass and no exact number, so the test does not depend on how many
    // passes a change takes.
    EXPECT_GT(LayoutPassCount(), passes);
  }
}

TEST_F(LayoutGroupsTest, AScrollListSizedByAFitterScrollsToItsLastRow) {
  GameObject* view = MakeBox(canvas, "View", {300, 200});
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->movementType = MovementType::Clamped;
  scroll->focusPadding = 0;
  // Anchored along the view's whole top edge with no extra width, so it is as wide as the view.
  // The pivot at the top makes the fitter extend it downwards from there.
  GameObject* content = Testing::MakeRect(*world, view, "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
  auto* group = content->AddComponent<VerticalLayoutGroup>();
  group->spacing = 10;
  group->childForceExpandHeight = false;
  content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  scroll->content = content->GetComponent<RectTransform>();
  std::vector<GameObject*> rows;
  for (int i = 0; i < 8; ++i) rows.push_back(MakeItem(content, "Row " + std::to_string(i), {0, 40}));
  Refresh();

  RectTransform* contentRect = content->GetComponent<RectTransform>();
  // 390 tall in a view of 200, which leaves 190 to scroll.
  EXPECT_NEAR(contentRect->Size().y, 8 * 40 + 7 * 10, 0.01f);
  EXPECT_NEAR(contentRect->Size().x, 300, 0.01f) << "stretched across the view";
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);

  // Must follow a Refresh, since the row's position and the content's height come from layout. The
  // last row ends at the content's bottom edge, so showing it fully takes the whole 190, hence a
  // normalized position of 1; 0 is the top.
  scroll->ScrollIntoView(*rows.back()->GetComponent<RectTransform>());
  Refresh();
  const Rect viewBounds = view->GetComponent<RectTransform>()->WorldBounds();
  const Rect last = rows.back()->GetComponent<RectTransform>()->WorldBounds();
  // World y runs upwards, so y is the bottom edge and YMax the top. Together the two checks
  // require the whole row to be inside the view.
  EXPECT_GE(last.y, viewBounds.y - 0.01f);
  EXPECT_LE(last.YMax(), viewBounds.YMax() + 0.01f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 0.01f);
}

}  // namespace
