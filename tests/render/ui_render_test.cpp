// The UI drawn by the real GL renderer: the right place on the screen (y up
// in the UI, y down in the picture), clipped by masks and their padding, faded by groups, and
// a radial fill covering the half it should, world-space canvases through
// the camera, text through the glyph atlas.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/fixtures/UIKit.h"
#include "tests/render/RenderFixture.h"

namespace {

using namespace Engine::UI;
using Testing::Rgba;

class UIRenderTest : public Testing::RenderTest {
 protected:
  UIRenderTest() {
    if (!Ready()) return;
    cameraObject->SetActive(false);  // nothing but the UI on a black screen
    system->emptyColor = {0, 0, 0, 1};
    canvas = Testing::MakeCanvas(*world);
  }
  ~UIRenderTest() override { Screen::Set({1280, 720}); }
  // A plain image, bottom-left corner and size in pixels (y up).
  Image* Box(Engine::GameObject* parent, Engine::Vec2 at, Engine::Vec2 size, Engine::Color c) {
    Image* image = Testing::MakeImage(*world, parent, "Box", {{0, 0}, {0, 0}, {0, 0}, at, size});
    image->color = c;
    return image;
  }
  // A pixel given y up from the bottom, as the UI counts.
  Rgba UiAt(float x, float y) const { return At({x, static_cast<float>(SIZE) - 1.0f - y}); }

  size_t UiQuads() const {
    size_t n = 0;
    for (const CanvasDraw* draw : UISystem::Instance().SortedCanvases()) n += draw->mesh.QuadCount();
    return n;
  }
  Engine::GameObject* canvas = nullptr;
};

TEST_F(UIRenderTest, ImagesLandWhereTheirRectsAre) {
  if (!Ready()) GTEST_SKIP() << "no GL";
  Box(canvas, {0, 64}, {64, 64}, {1, 0, 0, 1});  // the top-left quarter
  Render();
  EXPECT_TRUE(Testing::Near(UiAt(10, 118), {255, 0, 0, 255}));
  EXPECT_TRUE(Testing::Near(UiAt(100, 10), {0, 0, 0, 255}));
  EXPECT_TRUE(Testing::Near(UiAt(100, 118), {0, 0, 0, 255}));
  EXPECT_GT(UiQuads(), 0u);
}

TEST_F(UIRenderTest, MaskClipsAndGroupFades) {
  if (!Ready()) GTEST_SKIP() << "no GL";
  Engine::GameObject* view = Testing::MakeRect(*world, canvas, "View", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {64, 64}});
  view->AddComponent<RectMask>();
  Box(view, {0, 0}, {128, 128}, {0, 1, 0, 1});  // far bigger than its mask
  Engine::GameObject* faded = Testing::MakeRect(*world, canvas, "Faded", Testing::Stretch());
  faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Box(faded, {80, 80}, {40, 40}, {1, 1, 1, 1});
  Render();
  EXPECT_TRUE(Testing::Near(UiAt(30, 30), {0, 255, 0, 255}));
  EXPECT_TRUE(Testing::Near(UiAt(30, 100), {0, 0, 0, 255})) << "clipped above the mask";
  EXPECT_TRUE(Testing::Near(UiAt(100, 30), {0, 0, 0, 255})) << "clipped right of the mask";
  EXPECT_TRUE(Testing::Near(UiAt(100, 100), {128, 128, 128, 255}, 10)) << "half white over black";
}

// A bar the way the experience bar draws: the fill spans the whole bar and
// the mask's right inset hides what is not earned yet. The padding clips the
// pixels, and a change of it shows on the next frame.
TEST_F(UIRenderTest, MaskPaddingClipsThePixelsOfItsChildren) {
  if (!Ready()) GTEST_SKIP() << "no GL";
  Engine::GameObject* bar = Testing::MakeRect(*world, canvas, "Bar", {{0, 0}, {0, 0}, {0, 0}, {0, 32}, {128, 64}});
  auto* mask = bar->AddComponent<RectMask>();
  mask->padding = {.left = 16, .bottom = 0, .right = 48, .top = 8};
  Box(bar, {0, 0}, {128, 128}, {0, 1, 0, 1});  // also far bigger than the bar
  const Rgba green{0, 255, 0, 255}, black{0, 0, 0, 255};
  Render();
  EXPECT_TRUE(Testing::Near(UiAt(8, 60), black)) << "left inset";
  EXPECT_TRUE(Testing::Near(UiAt(20, 60), green));
  EXPECT_TRUE(Testing::Near(UiAt(76, 60), green));
  EXPECT_TRUE(Testing::Near(UiAt(84, 60), black)) << "right inset";
  EXPECT_TRUE(Testing::Near(UiAt(40, 86), green));
  EXPECT_TRUE(Testing::Near(UiAt(40, 92), black)) << "top inset";
  EXPECT_TRUE(Testing::Near(UiAt(40, 33), green)) << "no bottom inset";
  EXPECT_TRUE(Testing::Near(UiAt(40, 28), black)) << "below the bar";

  mask->padding.right = 0;  // full
  Render();
  EXPECT_TRUE(Testing::Near(UiAt(120, 60), green));
  mask->padding.right = 112;  // the insets meet: an empty bar
  Render();
  for (float x : {8.0f, 20.0f, 64.0f, 120.0f}) EXPECT_TRUE(Testing::Near(UiAt(x, 60), black)) << x;
}

TEST_F(UIRenderTest, RadialFillCoversItsShare) {
  if (!Ready()) GTEST_SKIP() << "no GL";
  Image* dial = Box(canvas, {0, 0}, {128, 128}, {1, 0, 0, 1});
  dial->type = ImageType::Filled;
  dial->fillMethod = FillMethod::Radial360;
  dial->fillOrigin = 2;  // top
  dial->fillClockwise = true;
  dial->fillAmount = 0.5f;
  Render();
  EXPECT_TRUE(Testing::Near(UiAt(100, 64), {255, 0, 0, 255})) << "clockwise from the top: the right half";
  EXPECT_TRUE(Testing::Near(UiAt(28, 64), {0, 0, 0, 255}));
  dial->fillAmount = 0.75f;
  Render();
  EXPECT_TRUE(Testing::Near(UiAt(32, 32), {255, 0, 0, 255})) << "three quarters reach the bottom-left";
  EXPECT_TRUE(Testing::Near(UiAt(32, 100), {0, 0, 0, 255})) << "but not the top-left";
}

TEST_F(UIRenderTest, WorldSpaceCanvasDrawsWithTheWorld) {
  if (!Ready()) GTEST_SKIP() << "no GL";
  cameraObject->SetActive(true);
  Engine::GameObject* plate = world->CreateGameObject("Plate");
  plate->GetTransform().SetPosition({1, 1, 0});
  Testing::AddRect(*plate, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {1, 1}, {1, 0.5f}});  // one unit wide, half tall
  plate->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  Image* bar = Testing::MakeImage(*world, plate, "Bar", {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  bar->color = {1, 0, 0, 1};
  Render();
  EXPECT_TRUE(Testing::Near(AtWorld({0.75f, 1.0f}), {255, 0, 0, 255})) << "the left half of the plate";
  EXPECT_TRUE(Testing::Near(AtWorld({1.25f, 1.0f}), {0, 0, 0, 255})) << "the right half is empty";
  EXPECT_TRUE(Testing::Near(AtWorld({0.75f, 1.4f}), {0, 0, 0, 255})) << "above the plate";
  // A pointer over the bar (the UI counts screen y up) hits it through the main camera.
  const Engine::Vec2 screen = camera->WorldToScreen({0.75f, 1.0f});
  std::vector<RaycastHit> hits;
  ASSERT_EQ(UISystem::Instance().Raycast({screen.x, static_cast<float>(SIZE) - screen.y}, hits), 1u);
  EXPECT_EQ(hits[0].graphic, bar);
  const Engine::Vec2 beside = camera->WorldToScreen({1.25f, 1.0f});
  EXPECT_EQ(UISystem::Instance().Raycast({beside.x, static_cast<float>(SIZE) - beside.y}, hits), 0u);
}

TEST_F(UIRenderTest, TextDrawsLatinAndCjkThroughTheGlyphAtlas) {
  if (!Ready()) GTEST_SKIP() << "no GL";
  FontLibrary::Instance().Register("ui", {});  // the text engine's default chain
  FontLibrary::Instance().Install();
  auto lit = [this](float x0, float y0, float x1, float y1) {
    int count = 0;
    for (float y = y0; y < y1; y += 1.0f) {
      for (float x = x0; x < x1; x += 1.0f) count += UiAt(x, y).r > 128 ? 1 : 0;
    }
    return count;
  };
  Text* latin = Testing::MakeRect(*world, canvas, "Latin", {{0, 0}, {0, 0}, {0, 0}, {4, 70}, {120, 40}})
                    ->AddComponent<Text>();
  latin->fontSize = 28;
  latin->SetText("Hello");
  Text* cjk = Testing::MakeRect(*world, canvas, "Cjk", {{0, 0}, {0, 0}, {0, 0}, {4, 10}, {120, 40}})
                  ->AddComponent<Text>();
  cjk->fontSize = 28;
  cjk->SetText("設定");
  Render();
  EXPECT_GT(lit(4, 70, 124, 110), 40) << "Latin glyphs are drawn";
  EXPECT_GT(lit(4, 10, 124, 50), 40) << "CJK glyphs come from the fallback face";
  EXPECT_EQ(lit(0, 55, 128, 65), 0) << "nothing between the two lines";
  Fonts::SetResolver({});
  FontLibrary::Instance().Clear();
}

}  // namespace

namespace Testing {
namespace {

TEST_F(RenderTest, OverlayImagesDrawOverTheWorldTheRightWayUp) {
  if (!Ready()) GTEST_SKIP() << "no GL ES 3.0 context on this machine";
  Place(Solid("world green", {0, 1, 0, 1}), {0, 0});
  // A 16x16 sprite: red top half, blue bottom half, by atlas rows (row 0 is the top).
  std::vector<uint8_t> px(16 * 16 * 4);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * 16 + x) * 4];
      p[0] = y < 8 ? 255 : 0, p[1] = 0, p[2] = y < 8 ? 0 : 255, p[3] = 255;
    }
  }
  Engine::Sprite s;
  s.name = "ui_halves";
  s.texture = std::make_shared<Engine::Texture>(16, 16, std::move(px), Engine::TextureFilter::Nearest);
  s.pixels = {0, 0, 16, 16};
  Engine::SpriteLibrary::Instance().Add(s);
  Engine::GameObject* canvas = MakeCanvas(*world);
  // 40x40 pixels at the bottom-left corner of the 128x128 window (UI origin bottom-left).
  Engine::UI::Image* image = MakeImage(*world, canvas, "Image", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {40, 40}});
  image->sprite = "sprites/ui_halves.png";
  Render();
  EXPECT_TRUE(Near(At({64, 64}), {0, 255, 0, 255}));     // the world is still there
  EXPECT_TRUE(Near(At({20, SIZE - 30}), {255, 0, 0, 255}));  // the image's top half is red
  EXPECT_TRUE(Near(At({20, SIZE - 10}), {0, 0, 255, 255}));  // its bottom half blue
  EXPECT_TRUE(Near(At({60, SIZE - 10}), {0, 0, 0, 255}));    // nothing beyond its rect
  world->Destroy(canvas);
  Step();
}

}  // namespace
}  // namespace Testing
