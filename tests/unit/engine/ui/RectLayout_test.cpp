// Anchor layout inside a parent rect, before and after the parent is resized,
// and the promise that nothing is recomputed while nothing changes.
#include "engine/ui/RectTransform.h"
#include "tests/fixtures/UIKit.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Engine::Rect;
using Engine::Vec2;
using Engine::UI::RectTransform;
using Testing::RectPlacement;

struct LayoutCase {
  const char* name;
  // Written in the order anchor min, anchor max, pivot, anchored position, size delta. A Rect is
  // min x, min y, width, height, with y growing upward.
  RectPlacement placement;
  Rect expected;        // world bounds in a 400 x 200 parent centred on the origin
  Rect expectedResized; // ... in an 800 x 400 parent
};

class RectLayoutTest : public Testing::WorldTest {};

// Size is the anchor span plus the size delta, and the pivot sits at the anchor point plus the
// anchored position. For the top-right corner in 400 x 200, the anchor is at (200, 100), the pivot
// goes to (195, 95), and with pivot (1, 1) and size 50 x 20 the min corner is (145, 75). Doubling
// the parent moves the anchor to (400, 200) and the min corner to (345, 175), while the size
// stays.
TEST_F(RectLayoutTest, AnchorsPivotAndParentResize) {
  const LayoutCase cases[] = {
      {"stretch", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {-200, -100, 400, 200}, {-400, -200, 800, 400}},
      // offsetMin (10, 20), offsetMax (-30, -40)
      {"stretch with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}}, {-190, -80, 360, 140},
       {-390, -180, 760, 340}},
      {"top-right corner", {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 20}}, {145, 75, 50, 20}, {345, 175, 50, 20}},
      {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {8, 4}, {30, 10}}, {-192, -96, 30, 10}, {-392, -196, 30, 10}},
      {"centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}}, {-50, -25, 100, 50}, {-50, -25, 100, 50}},
      {"centre anchor, pivot at its corner", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}}, {0, 0, 100, 50},
       {0, 0, 100, 50}},
      {"top bar stretched across", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-20, 30}}, {-190, 70, 380, 30},
       {-390, 170, 780, 30}},
      {"right half", {{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {0, -100, 200, 200}, {0, -200, 400, 400}},
  };
  // The pivot in the middle and a position of 0 centre this root on the origin, so it spans
  // -200..200 by -100..100. The expected bounds rest on that.
  Engine::GameObject* parent = Testing::MakeRect(*world, nullptr, "Parent", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
  // Kept in the order of the cases, so one index serves both passes.
  std::vector<RectTransform*> rects;
  for (const LayoutCase& c : cases) {
    rects.push_back(Testing::MakeRect(*world, parent, c.name, c.placement)->GetComponent<RectTransform>());
  }
  // Reading the bounds before the resize gives the children a settled layout, so the second pass
  // would catch one that went stale.
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    Testing::ExpectRectNear(rects[i]->WorldBounds(), cases[i].expected);
  }
  // The children are not touched. Their new bounds have to come from the parent's change alone.
  parent->GetComponent<RectTransform>()->SetSizeDelta({800, 400});
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(std::string(cases[i].name) + " after resize");
    Testing::ExpectRectNear(rects[i]->WorldBounds(), cases[i].expectedResized);
  }
}

TEST_F(RectLayoutTest, OffsetsKeepTheOtherCorner) {
  Engine::GameObject* parent = Testing::MakeRect(*world, nullptr, "Parent", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
  auto* rect = Testing::MakeRect(*world, parent, "Child", Testing::Stretch())->GetComponent<RectTransform>();
  rect->SetOffsetMin({10, 20});
  rect->SetOffsetMax({-30, -40});
  // The corners are (-200 + 10, -100 + 20) = (-190, -80) and (200 - 30, 100 - 40) = (170, 60),
  // which makes the size 360 x 140.
  Testing::ExpectRectNear(rect->WorldBounds(), {-190, -80, 360, 140});
  rect->SetOffsetMin({0, 0});  // the top-right corner stays
  // The min corner is back at (-200, -100) and the max corner is still (170, 60), so the size
  // grows to 370 x 160. An offset setter that changed the position without the size would shift
  // both corners.
  Testing::ExpectRectNear(rect->WorldBounds(), {-200, -100, 370, 160});
  EXPECT_NEAR(rect->OffsetMax().x, -30, 1e-4);
  EXPECT_NEAR(rect->OffsetMax().y, -40, 1e-4);
}

TEST_F(RectLayoutTest, NestedStretchFollowsGrandparentAndReparenting) {
  Engine::GameObject* root = Testing::MakeRect(*world, nullptr, "Root", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
  // Anchors from x 0 to 0.5 make the panel the left half of the root: -200..0 at first, and
  // -300..0 once the root is 600 wide.
  Engine::GameObject* panel = Testing::MakeRect(*world, root, "Panel", {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  auto* leaf = Testing::MakeRect(*world, panel, "Leaf", Testing::Stretch())->GetComponent<RectTransform>();
  Testing::ExpectRectNear(leaf->WorldBounds(), {-200, -100, 200, 200});
  // The leaf is two levels below, so the change has to pass through the panel, which nobody sets
  // or reads directly.
  root->GetComponent<RectTransform>()->SetSizeDelta({600, 200});
  Testing::ExpectRectNear(leaf->WorldBounds(), {-300, -100, 300, 200});
  // Moved under another parent, it stretches over that one instead.
  Engine::GameObject* other = Testing::MakeRect(*world, nullptr, "Other", {{0, 0}, {0, 0}, {0, 0}, {1000, 0}, {50, 60}});
  leaf->GetTransform().SetParent(&other->GetTransform(), false);
  // The new parent has its pivot at its min corner, so its bounds start right at its position
  // (1000, 0).
  Testing::ExpectRectNear(leaf->WorldBounds(), {1000, 0, 50, 60});
}

TEST_F(RectLayoutTest, RecomputesOnlyWhatChanged) {
  Engine::GameObject* parent = Testing::MakeRect(*world, nullptr, "Parent", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
  auto* a = Testing::MakeRect(*world, parent, "A", Testing::Stretch())->GetComponent<RectTransform>();
  auto* b = Testing::MakeRect(*world, parent, "B", {})->GetComponent<RectTransform>();
  a->EnsureLayout();
  b->EnsureLayout();
  // The counter is shared by all rects, so the checks compare against this reading, taken once
  // both children have settled, and not against fixed totals.
  const uint64_t settled = RectTransform::RecomputeCount();
  a->EnsureLayout();
  b->EnsureLayout();
  EXPECT_EQ(RectTransform::RecomputeCount(), settled) << "nothing changed, nothing recomputed";

  b->SetAnchoredPosition({5, 5});
  a->EnsureLayout();
  b->EnsureLayout();
  EXPECT_EQ(RectTransform::RecomputeCount(), settled + 1) << "only the moved rect";

  // Setting an equal value must not mark the rect as changed, or code that writes the same
  // position each frame would cost a layout each time.
  b->SetAnchoredPosition({5, 5});  // the same value again
  b->EnsureLayout();
  EXPECT_EQ(RectTransform::RecomputeCount(), settled + 1);

  parent->GetComponent<RectTransform>()->SetSizeDelta({500, 200});
  a->EnsureLayout();
  b->EnsureLayout();
  // The count goes from settled + 1 to settled + 4. The parent's own recompute is among the three
  // although EnsureLayout is called on the children alone: laying out a child brings its parent up
  // to date first, and B then finds it done.
  EXPECT_EQ(RectTransform::RecomputeCount(), settled + 4) << "the parent and both children";
}

}  // namespace
