// The UI toolkit's canvases drawn by the renderer on the offscreen GL device.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/UIScreen.h"
#include "tests/fixtures/UIKit.h"
#include "tests/render/RenderFixture.h"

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
