// Canvases on real screens: scaling at several resolutions, the safe area,
// group alpha down the tree, and which graphic a pointer hits.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SafeArea.h"
#include "tests/fixtures/UIKit.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Engine::Rect;
using Engine::Vec2;
using namespace Engine::UI;

// Tests here change Screen, which is static state that outlives the world, so the fixture puts
// 1280 x 720 back after each one. The usual order is to build rects under a canvas, set the
// screen, call Refresh to lay them out, and then read world bounds in pixels. Tests that look at
// drawn output call BuildMeshes after Refresh.
class UICanvasTest : public Testing::WorldTest {
 protected:
  ~UICanvasTest() override { Screen::Set({1280, 720}); }
};

TEST_F(UICanvasTest, ScalerMatchesWidthOrHeightAtSeveralResolutions) {
  // The two ratios, screen over reference, are blended as powers: width ratio ^ (1 - match) times
  // height ratio ^ match. For 3840 x 1080 at match 0.5 the ratios are 2 and 1, giving sqrt(2) =
  // 1.414; a plain average would give 1.5, so that row tells the two apart.
  struct Case {
    Vec2 screen;
    float match;
    float expected;
  };
  const Case cases[] = {
      {{1920, 1080}, 0.5f, 1.0f},
      {{1280, 720}, 0.5f, 2.0f / 3.0f},
      {{2560, 1440}, 0.5f, 4.0f / 3.0f},
      {{720, 1280}, 0.0f, 0.375f},
      {{720, 1280}, 1.0f, 1280.0f / 1080.0f},
      {{720, 1280}, 0.5f, 2.0f / 3.0f},  // sqrt(0.375 * 1.185)
      {{3840, 1080}, 0.5f, 1.41421356f},
  };
  // One canvas serves all the cases, so each Refresh has to pick up the new size and match rather
  // than keep the scale of the case before.
  Engine::GameObject* canvasObject = Testing::MakeCanvas(*world);
  auto* scaler = canvasObject->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1920, 1080};
  auto* full = Testing::MakeRect(*world, canvasObject, "Full", Testing::Stretch())->GetComponent<RectTransform>();
  // Anchors and pivot at (1, 1) with no offset pin the rect's top-right corner to that of the
  // screen, so a wrong scale shows in its width while XMax stays on the screen edge.
  auto* corner = Testing::MakeRect(*world, canvasObject, "Corner", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}})
                     ->GetComponent<RectTransform>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + " match " + std::to_string(c.match));
    scaler->matchWidthOrHeight = c.match;
    Screen::Set(c.screen);
    // Has to come after both the match and the screen size are set, because the scale and bounds
    // read below are the ones this call works out.
    UISystem::Instance().Refresh();
    EXPECT_NEAR(canvasObject->GetComponent<Canvas>()->ScaleFactor(), c.expected, 1e-4);
    // Whatever the scale, a stretched rect covers the screen in pixels and a
    // corner element keeps its authored size in canvas units.
    Testing::ExpectRectNear(full->WorldBounds(), {0, 0, c.screen.x, c.screen.y}, 0.05f);
    const Rect cornerPixels = corner->WorldBounds();
    EXPECT_NEAR(cornerPixels.XMax(), c.screen.x, 0.05f);
    // At 1280 x 720 the scale is 2/3, so the 100 units come out as 66.67 pixels.
    EXPECT_NEAR(cornerPixels.width, 100 * c.expected, 0.05f);
  }
}

// ComputeScale is called directly with a screen size, so neither Screen nor Refresh plays a part
// in these results.
TEST_F(UICanvasTest, BrokenScalerSettingsFallBackToUnitScale) {
  Engine::GameObject* canvasObject = Testing::MakeCanvas(*world);
  auto* scaler = canvasObject->AddComponent<CanvasScaler>();
  // A reference width of zero gives no usable width ratio, so the scale has to become 1 instead of
  // infinity or NaN.
  scaler->referenceResolution = {0, 1080};
  EXPECT_EQ(scaler->ComputeScale({1280, 720}), 1.0f);
  scaler->uiScaleMode = ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = -2.0f;
  EXPECT_EQ(scaler->ComputeScale({1280, 720}), 1.0f);
  // The reference resolution is still {0, 1080} at this point: constant pixel size takes
  // scaleFactor alone, so the bad reference no longer matters.
  scaler->scaleFactor = 2.0f;
  EXPECT_EQ(scaler->ComputeScale({1280, 720}), 2.0f);
}

TEST_F(UICanvasTest, SafeAreaFitsTheRectInsideTheNotch) {
  // All rects are in screen pixels with y up from the bottom. In the portrait case the area runs
  // from y 100 to 2240 of 2340, which leaves 100 pixels free at each end.
  struct Case {
    Vec2 screen;
    Rect safe;
    Rect expected;
  };
  const Case cases[] = {
      {{1080, 2340}, {0, 100, 1080, 2140}, {0, 100, 1080, 2140}},    // portrait notch and home bar
      {{2340, 1080}, {132, 63, 2076, 1017}, {132, 63, 2076, 1017}},  // landscape
      {{1280, 720}, {}, {0, 0, 1280, 720}},                          // desktop: the whole screen
      {{1000, 500}, {-50, -50, 2000, 2000}, {0, 0, 1000, 500}},      // an area beyond the screen is clipped
  };
  Engine::GameObject* canvasObject = Testing::MakeCanvas(*world);
  // The reference differs from the screens tested, so canvas units need not equal pixels and the
  // fit has to convert the pixel area through the canvas scale.
  canvasObject->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
  Engine::GameObject* safeObject = Testing::MakeRect(*world, canvasObject, "Safe", {});
  safeObject->AddComponent<SafeArea>();
  // The stretched child is measured rather than the SafeArea object itself, which shows that
  // content placed under it ends up within the fitted rect.
  auto* inside = Testing::MakeRect(*world, safeObject, "Inside", Testing::Stretch())->GetComponent<RectTransform>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
    Screen::Set(c.screen, c.safe);
    UISystem::Instance().Refresh();
    Testing::ExpectRectNear(inside->WorldBounds(), c.expected, 0.05f);
  }
}

// A window resized (or a phone turned) before the platform reports a safe
// area: a safe area that was the whole screen stays the whole new screen
// (a landscape one kept in a portrait window put the whole game screen in
// the middle), an inset one is kept, clipped to the new size.
TEST(UIScreenTest, AResizeKeepsAWholeScreenSafeAreaWholeAndClipsAnInsetOne) {
  // An empty safeBefore stands for the whole screen. In the clipped case the area starts at y 100
  // and the new height is 2000, so its height drops from 2140 to 1900 and its width from 1080 to
  // 1000; in the kept case its top at 2240 still fits under 2300.
  struct Case {
    const char* name;
    Vec2 before;
    Rect safeBefore;
    Vec2 after;
    Rect expected;
  };
  const Case cases[] = {
      {"whole to portrait", {1280, 720}, {}, {720, 1280}, {0, 0, 720, 1280}},
      {"whole to larger", {640, 360}, {}, {1920, 1080}, {0, 0, 1920, 1080}},
      {"notch kept", {1080, 2340}, {0, 100, 1080, 2140}, {1080, 2300}, {0, 100, 1080, 2140}},
      {"notch clipped", {1080, 2340}, {0, 100, 1080, 2140}, {1000, 2000}, {0, 100, 1000, 1900}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::Set(c.before, c.safeBefore);
    // Resize is given just the size, so the safe area read next is derived from the one stored by
    // Set.
    Screen::Resize(c.after);
    const Rect safe = Screen::Get().safeArea;
    EXPECT_EQ(Screen::Get().size, c.after);
    EXPECT_FLOAT_EQ(safe.x, c.expected.x);
    EXPECT_FLOAT_EQ(safe.y, c.expected.y);
    EXPECT_FLOAT_EQ(safe.width, c.expected.width);
    EXPECT_FLOAT_EQ(safe.height, c.expected.height);
  }
  // This is a plain TEST without the fixture's destructor, so the shared screen size is put back
  // by hand.
  Screen::Set({1280, 720});
}

TEST_F(UICanvasTest, GroupAlphaMultipliesDownTheTreeUnlessIgnored) {
  Screen::Set({1280, 720});
  Engine::GameObject* canvasObject = Testing::MakeCanvas(*world);
  Engine::GameObject* outer = Testing::MakeRect(*world, canvasObject, "Outer", Testing::Stretch());
  outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Engine::GameObject* inner = Testing::MakeRect(*world, outer, "Inner", Testing::Stretch());
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* deep = Testing::MakeImage(*world, inner, "Deep");
  deep->color = {1, 1, 1, 0.8f};
  Engine::GameObject* fresh = Testing::MakeRect(*world, inner, "Fresh", Testing::Stretch());
  auto* freshGroup = fresh->AddComponent<CanvasGroup>();
  freshGroup->alpha = 0.9f;
  // Cuts the chain here: Own gets 0.9 from this group alone, not 0.9 * 0.25 = 0.225.
  freshGroup->ignoreParentGroups = true;
  Image* own = Testing::MakeImage(*world, fresh, "Own");

  UISystem& ui = UISystem::Instance();
  // Refresh comes first so that BuildMeshes works from the current tree and canvas list.
  ui.Refresh();
  ui.BuildMeshes();
  ASSERT_EQ(ui.SortedCanvases().size(), 1u);
  const UIMesh& mesh = ui.SortedCanvases()[0]->mesh;
  // Two images of four vertices each: Deep fills 0 to 3 and Own 4 to 7, in tree order. It is an
  // ASSERT because the next checks index into the list.
  ASSERT_EQ(mesh.Vertices().size(), 8u);
  // Vertex alpha is the image's own 0.8 times the group product 0.5 * 0.5, so 0.2. GroupStateOf
  // below leaves the image's colour out and gives 0.25.
  EXPECT_NEAR(mesh.Vertices()[0].color.a, 0.8f * 0.25f, 1e-5);
  EXPECT_NEAR(mesh.Vertices()[4].color.a, 0.9f, 1e-5);
  EXPECT_NEAR(GroupStateOf(deep->GetGameObject()).alpha, 0.25f, 1e-5);
  EXPECT_NEAR(GroupStateOf(own->GetGameObject()).alpha, 0.9f, 1e-5);

  // A fully transparent group draws nothing at all.
  outer->GetComponent<CanvasGroup>()->alpha = 0.0f;
  // Without this Fresh would still ignore the zero alpha of Outer, and Own would go on being drawn
  // at 0.9.
  freshGroup->ignoreParentGroups = false;
  ui.Refresh();
  ui.BuildMeshes();
  EXPECT_TRUE(ui.SortedCanvases()[0]->mesh.Vertices().empty());
}

class UIRaycastTest : public UICanvasTest {
 protected:
  // Refreshes before the raycast so changes made since the last call count, then names the first
  // hit, which is the frontmost graphic. A raycast with no hits gives "none", so callers need no
  // null check.
  std::string TopHit(Vec2 point) {
    UISystem::Instance().Refresh();
    std::vector<RaycastHit> hits;
    if (UISystem::Instance().Raycast(point, hits) == 0) return "none";
    return hits[0].gameObject->Name();
  }
};

TEST_F(UIRaycastTest, LastDrawnIsHitFirstAndCanvasesSortByOrder) {
  Screen::Set({1280, 720});
  Engine::GameObject* low = Testing::MakeCanvas(*world, "Low", 5);
  Engine::GameObject* high = Testing::MakeCanvas(*world, "High", 10);
  // Built in the other order on purpose: sorting order decides, not creation.
  Testing::MakeImage(*world, high, "HighPanel", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200}});
  Testing::MakeImage(*world, low, "Back", Testing::Stretch());
  // Front covers 300 to 400 on both axes and lies over Back in the same canvas. At (350, 350) both
  // are under the pointer and the later sibling wins.
  Testing::MakeImage(*world, low, "Front", {{0, 0}, {0, 0}, {0, 0}, {300, 300}, {100, 100}});
  EXPECT_EQ(TopHit({50, 50}), "HighPanel");
  EXPECT_EQ(TopHit({350, 350}), "Front");
  EXPECT_EQ(TopHit({900, 600}), "Back");
  // 0 is below Low's 5, so the whole High canvas drops behind Back without its panel being moved.
  high->GetComponent<Canvas>()->sortingOrder = 0;
  EXPECT_EQ(TopHit({50, 50}), "Back");
}

TEST_F(UIRaycastTest, NonTargetsAndOpenGroupsLetPointersThrough) {
  Screen::Set({1280, 720});
  Engine::GameObject* canvas = Testing::MakeCanvas(*world);
  Testing::MakeImage(*world, canvas, "Back", Testing::Stretch());
  Image* decoration = Testing::MakeImage(*world, canvas, "Decoration", Testing::Stretch());
  // Decoration is drawn over Back and covers it completely, so without this flag it would take the
  // hit.
  decoration->raycastTarget = false;
  EXPECT_EQ(TopHit({640, 360}), "Back");

  Engine::GameObject* hud = Testing::MakeRect(*world, canvas, "Hud", Testing::Stretch());
  auto* group = hud->AddComponent<CanvasGroup>();
  Testing::MakeImage(*world, hud, "HudPanel", Testing::Stretch());
  EXPECT_EQ(TopHit({640, 360}), "HudPanel");
  group->blocksRaycasts = false;
  EXPECT_EQ(TopHit({640, 360}), "Back");
  hud->SetActive(false);
  // Blocking is switched back on so that the inactive object is the sole reason HudPanel is
  // missed.
  group->blocksRaycasts = true;
  EXPECT_EQ(TopHit({640, 360}), "Back") << "inactive objects take no pointers";
}

TEST_F(UIRaycastTest, ARaycastAfterADestroyNeverTouchesTheDeadGraphic) {
  Screen::Set({1280, 720});
  Engine::GameObject* canvas = Testing::MakeCanvas(*world);
  Image* doomed = Testing::MakeImage(*world, canvas, "Doomed", Testing::Stretch());
  EXPECT_EQ(TopHit({640, 360}), "Doomed");
  world->Destroy(&doomed->GetGameObject());
  Step();  // gone at the end of this frame; the drawing lists still name it
  std::vector<RaycastHit> hits;
  // Raycast is called directly because TopHit refreshes first, which would hide whether Raycast
  // itself copes with lists that name a destroyed graphic.
  EXPECT_EQ(UISystem::Instance().Raycast({640, 360}, hits), 0u) << "the lists are rebuilt first";
}

TEST_F(UIRaycastTest, MaskHidesRowsScrolledOutOfTheViewport) {
  Screen::Set({1280, 720});
  Engine::GameObject* canvas = Testing::MakeCanvas(*world);
  // The viewport covers x 100 to 300 and y 100 to 200. The row starts at its bottom-left corner
  // and is 300 tall, so it reaches y 400 and the point (150, 300) lies on the row but outside the
  // mask.
  Engine::GameObject* viewport =
      Testing::MakeRect(*world, canvas, "Viewport", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
  viewport->AddComponent<RectMask>();
  Testing::MakeImage(*world, viewport, "Row", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 300}});
  EXPECT_EQ(TopHit({150, 150}), "Row");
  EXPECT_EQ(TopHit({150, 300}), "none") << "the row goes on above the viewport but is clipped";

  UISystem::Instance().BuildMeshes();
  const auto& commands = UISystem::Instance().SortedCanvases()[0]->mesh.Commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_TRUE(commands[0].hasClip);
  Testing::ExpectRectNear(commands[0].clip, {100, 100, 200, 100});
}

// Padding takes canvas units off each edge of the mask's clip: a scaled
// canvas scales it, pointers in the padding miss, and an outer mask still
// bounds a padding that grows the clip.
TEST_F(UIRaycastTest, MaskPaddingShrinksTheClipInCanvasUnits) {
  // For every edge at scale 1, x is 100 + 10, y is 100 + 20, the width 200 - 10 - 30 = 160 and the
  // height 100 - 20 - 40 = 40; at 2x all four double. With negative padding the clip would span x
  // 0 to 300, and the outer mask, starting at 50, cuts that to a width of 250.
  struct Case {
    const char* name;
    float scale;  // constant pixel size of the canvas
    RectPadding padding;
    Rect expected;  // screen pixels
  };
  // The viewport: 200 x 100 canvas units at (100, 100), inside a 300 x 300 outer mask at (50, 50).
  const Case cases[] = {
      {"no padding", 1, {}, {100, 100, 200, 100}},
      {"right inset, the bar at 25%", 1, {.right = 150}, {100, 100, 50, 100}},
      {"every edge", 1, {.left = 10, .bottom = 20, .right = 30, .top = 40}, {110, 120, 160, 40}},
      {"every edge on a canvas scaled 2x", 2, {.left = 10, .bottom = 20, .right = 30, .top = 40}, {220, 240, 320, 80}},
      {"insets that cross leave nothing", 1, {.left = 150, .right = 150}, {250, 100, 0, 100}},
      {"negative grows the clip up to the outer mask", 1, {.left = -100, .top = -100}, {50, 100, 250, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case drops the previous canvas, so SortedCanvases()[0] below is the one
    // built here.
    world = std::make_unique<Engine::World>();
    Screen::Set({1280, 720});
    Engine::GameObject* canvas = Testing::MakeCanvas(*world);
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = c.scale;
    Engine::GameObject* outer =
        Testing::MakeRect(*world, canvas, "Outer", {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {300, 300}});
    outer->AddComponent<RectMask>();
    Engine::GameObject* viewport =
        Testing::MakeRect(*world, outer, "Viewport", {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {200, 100}});
    viewport->AddComponent<RectMask>()->padding = c.padding;
    // The fill reaches far past both masks on all sides, so a miss can come from the clip but not
    // from the edge of the graphic.
    Testing::MakeImage(*world, viewport, "Fill", {{0, 0}, {0, 0}, {0, 0}, {-500, -500}, {2000, 2000}});
    UISystem::Instance().Refresh();
    UISystem::Instance().BuildMeshes();
    const auto& commands = UISystem::Instance().SortedCanvases()[0]->mesh.Commands();
    if (c.expected.width <= 0) {
      EXPECT_TRUE(commands.empty()) << "an empty clip draws nothing";
    } else {
      ASSERT_EQ(commands.size(), 1u);
      Testing::ExpectRectNear(commands[0].clip, c.expected);
    }
    const Vec2 inside{c.expected.x + c.expected.width * 0.5f, c.expected.y + c.expected.height * 0.5f};
    if (c.expected.width > 0) {
      EXPECT_EQ(TopHit(inside), "Fill");
    }
    // Two pixels right of the clip. With the right inset of 150 that is x = 152, still inside the
    // viewport's own rect, so the padding alone makes it a miss.
    EXPECT_EQ(TopHit({c.expected.XMax() + 2, inside.y}), "none") << "the padding takes no pointers";
  }
}

}  // namespace
