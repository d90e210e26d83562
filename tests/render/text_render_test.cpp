// World-space text on the offscreen GL renderer.
#include <gtest/gtest.h>

#include "engine/text/Font.h"
#include "engine/text/TextRenderer.h"
#include "tests/render/RenderFixture.h"

namespace Testing {
namespace {

TEST_F(RenderTest, WorldTextIsDrawnCentredWithItsOutline) {
  if (!Ready() || !Engine::Font::Default().IsUsable()) GTEST_SKIP() << "no GL context or no fonts";
  Engine::GameObject* go = Make("label");
  auto* text = go->AddComponent<Engine::TextRenderer>();
  text->text = "HHHH";
  text->fontSize = 32;
  text->pixelsPerUnit = 32;  // one text pixel per screen pixel here
  text->color = {1, 1, 0, 1};
  text->outline = 2;
  text->outlineColor = {1, 0, 0, 1};
  Render();
  int yellow = 0, red = 0, leftHalf = 0, rightHalf = 0;
  for (int y = 0; y < SIZE; ++y) {
    for (int x = 0; x < SIZE; ++x) {
      const Rgba p = At({static_cast<float>(x), static_cast<float>(y)});
      if (p.r > 200 && p.g > 200 && p.b < 60) {
        ++yellow;
        (x < SIZE / 2 ? leftHalf : rightHalf) += 1;
      }
      if (p.r > 200 && p.g < 60) ++red;
    }
  }
  EXPECT_GT(yellow, 100);
  EXPECT_GT(red, 50);  // the outline shows around the fill
  EXPECT_NEAR(static_cast<float>(leftHalf) / static_cast<float>(yellow), 0.5f, 0.1f);  // centred on the object
}

}  // namespace
}  // namespace Testing
