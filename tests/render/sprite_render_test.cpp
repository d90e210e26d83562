// Pixels on the offscreen GL renderer: placement, sorting, the sprite shader's
// overlay and dissolve, nine-patch slicing and material instances.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/SpriteMask.h"
#include "tests/render/RenderFixture.h"

namespace Testing {
namespace {

using Engine::Color;
using Engine::Vec2;

const Rgba BLACK{0, 0, 0, 255};
const Rgba RED{255, 0, 0, 255};
const Rgba GREEN{0, 255, 0, 255};
const Rgba BLUE{0, 0, 255, 255};

#define REQUIRE_GL() \
  if (!Ready()) GTEST_SKIP() << "no GL ES 3.0 context on this machine"

TEST_F(RenderTest, SpriteIsDrawnWhereTheCameraSays) {
  REQUIRE_GL();
  cameraObject->GetTransform().SetPosition({0.5f, -0.25f, -10});
  Place(Solid("green", {0, 1, 0, 1}), {1.0f, 0.5f});
  Render();
  EXPECT_TRUE(Near(AtWorld({1.0f, 0.5f}), GREEN));
  EXPECT_TRUE(Near(AtWorld({1.4f, 0.9f}), GREEN));   // inside the unit square
  EXPECT_TRUE(Near(AtWorld({1.6f, 0.5f}), BLACK));   // just right of it
  EXPECT_TRUE(Near(AtWorld({0.0f, 0.5f}), BLACK));
  // The screen mapping itself: the view centre is the middle of the window.
  const Vec2 mid = camera->WorldToScreen({0.5f, -0.25f});
  EXPECT_NEAR(mid.x, SIZE / 2.0f, 0.01f);
  EXPECT_NEAR(mid.y, SIZE / 2.0f, 0.01f);
}

TEST_F(RenderTest, LayerThenOrderDecidesWhatIsOnTop) {
  REQUIRE_GL();
  struct Case {
    int redLayer, redOrder, blueLayer, blueOrder;
    Rgba top;
  };
  const Case cases[] = {
      {1, 0, 0, 50, RED},   // a higher layer wins over any order
      {0, 50, 1, 0, BLUE},
      {0, 3, 0, 2, RED},    // same layer: the higher order
      {0, -1, 0, 2, BLUE},
  };
  const Engine::Sprite* red = Solid("red", {1, 0, 0, 1});
  const Engine::Sprite* blue = Solid("blue", {0, 0, 1, 1});
  Engine::SpriteRenderer* r = Place(red, {0, 0});
  Engine::SpriteRenderer* b = Place(blue, {0, 0});
  for (const Case& c : cases) {
    r->sortingLayer = c.redLayer;
    r->sortingOrder = c.redOrder;
    b->sortingLayer = c.blueLayer;
    b->sortingOrder = c.blueOrder;
    Render();
    const Rgba got = AtWorld({0, 0});
    EXPECT_TRUE(Near(got, c.top)) << "red " << c.redLayer << "/" << c.redOrder << " blue " << c.blueLayer << "/"
                                  << c.blueOrder << " got " << got.r << "," << got.g << "," << got.b;
  }
}

TEST_F(RenderTest, FullRedOverlayMakesTheSpriteRedAndKeepsItsAlpha) {
  REQUIRE_GL();
  camera->backgroundColor = {0, 0, 1, 1};
  Engine::SpriteRenderer* half = Place(Solid("half green", {0, 1, 0, 0.5f}), {-1, 0});
  Engine::SpriteRenderer* clear = Place(Solid("clear green", {0, 1, 0, 0.0f}), {1, 0});
  for (Engine::SpriteRenderer* s : {half, clear}) s->MaterialInstance().SetColor(Engine::Material::OVERLAY, {1, 0, 0, 1});
  Render();
  // Half-transparent red over blue: the sprite's alpha still mixes in the background.
  const Rgba h = AtWorld({-1, 0});
  EXPECT_NEAR(h.r, 128, 8);
  EXPECT_NEAR(h.g, 0, 8);
  EXPECT_NEAR(h.b, 127, 8);
  // A fully transparent sprite stays invisible under the overlay.
  EXPECT_TRUE(Near(AtWorld({1, 0}), BLUE));
}

TEST_F(RenderTest, HalfOverlayBlendsTowardTheColour) {
  REQUIRE_GL();
  Engine::SpriteRenderer* s = Place(Solid("green", {0, 1, 0, 1}), {0, 0});
  s->MaterialInstance().SetColor(Engine::Material::OVERLAY, {1, 0, 0, 0.5f});
  Render();
  const Rgba p = AtWorld({0, 0});
  EXPECT_NEAR(p.r, 128, 8);
  EXPECT_NEAR(p.g, 127, 8);
}

TEST_F(RenderTest, DissolveOneLeavesNothingAndHalfLeavesPart) {
  REQUIRE_GL();
  Engine::SpriteRenderer* gone = Place(Solid("green", {0, 1, 0, 1}), {-1, 0});
  Engine::SpriteRenderer* part = Place(Solid("green2", {0, 1, 0, 1}), {1, 0});
  gone->MaterialInstance().SetFloat(Engine::Material::DISOLVE, 1.0f);
  part->MaterialInstance().SetFloat(Engine::Material::DISOLVE, 0.5f);
  Render();
  int goneLit = 0, partLit = 0, partGreen = 0;
  for (int y = -15; y <= 15; ++y) {
    for (int x = -15; x <= 15; ++x) {
      const Vec2 o{x / 32.0f, y / 32.0f};
      if (!Near(AtWorld(Vec2{-1, 0} + o), BLACK)) ++goneLit;
      const Rgba p = AtWorld(Vec2{1, 0} + o);
      if (!Near(p, BLACK)) ++partLit;
      if (Near(p, GREEN)) ++partGreen;
    }
  }
  EXPECT_EQ(goneLit, 0);
  const int area = 31 * 31;
  EXPECT_GT(partLit, area / 10);  // some of it burns away, some stays
  EXPECT_LT(partLit, area * 9 / 10);
  EXPECT_LT(partGreen, partLit);  // the burning edge glows in another colour
}

TEST_F(RenderTest, SlicedSpriteKeepsItsCornersWhenStretched) {
  REQUIRE_GL();
  // 16x16: 4-pixel red corners, blue edges, green centre.
  std::vector<uint8_t> px(16 * 16 * 4);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const bool edgeX = x < 4 || x >= 12, edgeY = y < 4 || y >= 12;
      const Rgba c = edgeX && edgeY ? RED : (edgeX || edgeY ? BLUE : GREEN);
      uint8_t* p = &px[(static_cast<size_t>(y) * 16 + x) * 4];
      p[0] = static_cast<uint8_t>(c.r), p[1] = static_cast<uint8_t>(c.g), p[2] = static_cast<uint8_t>(c.b), p[3] = 255;
    }
  }
  Engine::Sprite s;
  s.name = "panel";
  s.texture = std::make_shared<Engine::Texture>(16, 16, std::move(px), Engine::TextureFilter::Nearest);
  s.pixels = {0, 0, 16, 16};
  s.pixelsPerUnit = 16;
  s.border = {4, 4, 4, 4};
  Engine::SpriteRenderer* r = Place(Engine::SpriteLibrary::Instance().Add(std::move(s)), {0, 0});
  r->drawMode = Engine::SpriteDrawMode::Sliced;
  r->size = {3.0f, 2.0f};  // the 1x1 sprite stretched; corners stay 0.25 units
  Render();
  const float inCorner = 0.2f, pastCorner = 0.3f;
  for (Vec2 corner : {Vec2{-1.5f, -1.0f}, Vec2{1.5f, -1.0f}, Vec2{1.5f, 1.0f}, Vec2{-1.5f, 1.0f}}) {
    const Vec2 inward{corner.x < 0 ? 1.0f : -1.0f, corner.y < 0 ? 1.0f : -1.0f};
    EXPECT_TRUE(Near(AtWorld(corner + Vec2{inward.x * inCorner, inward.y * inCorner}), RED));
    EXPECT_TRUE(Near(AtWorld(corner + Vec2{inward.x * pastCorner, inward.y * inCorner}), BLUE));  // along the edge
    EXPECT_TRUE(Near(AtWorld(corner + Vec2{inward.x * inCorner, inward.y * pastCorner}), BLUE));
  }
  EXPECT_TRUE(Near(AtWorld({0, 0}), GREEN));
  EXPECT_TRUE(Near(AtWorld({1.2f, 0.5f}), GREEN));
}

TEST_F(RenderTest, ChangingOneMaterialInstanceLeavesItsSiblingsAlone) {
  REQUIRE_GL();
  const Engine::Sprite* green = Solid("green", {0, 1, 0, 1});
  Engine::SpriteRenderer* a = Place(green, {-1, 0});
  Engine::SpriteRenderer* b = Place(green, {1, 0});
  const auto shared = a->SharedMaterial();
  ASSERT_EQ(shared, b->SharedMaterial());
  a->MaterialInstance().SetColor(Engine::Material::OVERLAY, {1, 0, 0, 1});
  Render();
  EXPECT_TRUE(Near(AtWorld({-1, 0}), RED));
  EXPECT_TRUE(Near(AtWorld({1, 0}), GREEN));
  EXPECT_EQ(shared->Overlay(), Color::Clear());
  EXPECT_EQ(b->CurrentMaterial(), shared);
  // Back to the shared material: the flash is gone, the instance keeps its value.
  const std::shared_ptr<Engine::Material> own = a->CurrentMaterial();
  ASSERT_NE(own, shared);
  a->SetMaterial(shared);
  Render();
  EXPECT_TRUE(Near(AtWorld({-1, 0}), GREEN));
  EXPECT_EQ(own->Overlay(), (Color{1, 0, 0, 1}));
}

TEST_F(RenderTest, HiddenAndDisabledRenderersDrawNothing) {
  REQUIRE_GL();
  const Engine::Sprite* green = Solid("green", {0, 1, 0, 1});
  Engine::SpriteRenderer* hidden = Place(green, {-1, 0});
  Engine::SpriteRenderer* disabled = Place(green, {1, 0});
  Engine::SpriteRenderer* inactive = Place(green, {0, 1});
  hidden->visible = false;
  disabled->SetEnabled(false);
  inactive->GetGameObject().SetActive(false);
  Render();
  EXPECT_TRUE(Near(AtWorld({-1, 0}), BLACK));
  EXPECT_TRUE(Near(AtWorld({1, 0}), BLACK));
  EXPECT_TRUE(Near(AtWorld({0, 1}), BLACK));
  disabled->SetEnabled(true);
  Render();
  EXPECT_TRUE(Near(AtWorld({1, 0}), GREEN));
}

}  // namespace
}  // namespace Testing

namespace Testing {
namespace {

TEST_F(RenderTest, AMaskRevealsOnlyItsRectangleAndFollowsItsObject) {
  if (!Ready()) GTEST_SKIP() << "no GL ES 3.0 context on this machine";
  // A health bar: a 2-unit-wide green fill revealed by a mask scaled to the HP fraction.
  Engine::SpriteRenderer* fill = Place(Solid("fill", {0, 1, 0, 1}), {0, 0});
  fill->drawMode = Engine::SpriteDrawMode::Sliced;  // stretched: still axis-aligned quads
  fill->size = {2.0f, 0.5f};
  Engine::GameObject* maskObject = Make("mask");
  auto* mask = maskObject->AddComponent<Engine::SpriteMask>();
  mask->size = {2.0f, 1.0f};
  mask->pivot = {0.0f, 0.5f};
  maskObject->GetTransform().SetPosition({-1.0f, 0, 0});
  maskObject->GetTransform().SetLocalScale({0.25f, 1, 1});  // a quarter of the HP left
  fill->mask = mask;
  Render();
  EXPECT_TRUE(Near(AtWorld({-0.8f, 0}), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(AtWorld({-0.4f, 0}), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(AtWorld({0.8f, 0}), {0, 0, 0, 255}));
  maskObject->GetTransform().SetLocalScale({0.75f, 1, 1});
  Render();
  EXPECT_TRUE(Near(AtWorld({0.4f, 0}), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(AtWorld({0.6f, 0}), {0, 0, 0, 255}));
  // A mask that is gone leaves the sprite whole.
  world->Destroy(maskObject);
  Render();
  Render();
  EXPECT_TRUE(Near(AtWorld({0.8f, 0}), {0, 255, 0, 255}));
}

}  // namespace
}  // namespace Testing

namespace Testing {
namespace {

TEST_F(RenderTest, OnAYSortedLayerTheLowerSpriteIsInFront) {
  if (!Ready()) GTEST_SKIP() << "no GL ES 3.0 context on this machine";
  camera->ySortedLayers = {0};
  // The red one stands lower (in front) but was placed first; orders are equal.
  Place(Solid("red", {1, 0, 0, 1}), {0, -0.3f});
  Engine::SpriteRenderer* blue = Place(Solid("blue", {0, 0, 1, 1}), {0, 0.3f});
  Render();
  EXPECT_TRUE(Near(AtWorld({0, 0}), {255, 0, 0, 255}));
  blue->GetTransform().SetPosition({0, -0.6f, 0});  // it walks in front
  Render();
  EXPECT_TRUE(Near(AtWorld({0, -0.25f}), {0, 0, 255, 255}));
  blue->sortingOrder = -1;  // an explicit order still wins over height
  Render();
  EXPECT_TRUE(Near(AtWorld({0, -0.25f}), {255, 0, 0, 255}));
}

}  // namespace
}  // namespace Testing
