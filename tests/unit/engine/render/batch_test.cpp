// The batcher's grouping and the atlas metadata format, without a GPU.
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/AtlasMetadata.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelPerfectCamera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/fixtures/WorldFixture.h"

namespace Testing {
namespace {

// Sets up a camera, two textures with a sprite on each and a grid of sprite renderers, then steps
// the world and reads the draw call and quad counts. Within one sorting order, sprites that share
// a texture and material settings merge into one draw; overlay and dissolve travel in the vertices
// and so do not split it. The tests without the fixture check camera conversions, how the atlas
// reader copes with damaged JSON, and how the sprite library loads pages and reports what it
// cannot load.
class BatchTest : public WorldTest {
 protected:
  BatchTest() {
    // This is half the view height, so it spans the rows from -10 to 9 that Add lays out.
    Make("Camera")->AddComponent<Engine::Camera>()->orthographicSize = 10;
    for (const char* name : {"atlasA", "atlasB"}) {
      // Batching depends on which texture a sprite uses, not on its contents, so no pixel data is
      // given.
      textures.push_back(std::make_shared<Engine::Texture>(64, 64, std::vector<uint8_t>()));
      Engine::Sprite s;
      s.name = std::string(name) + "_sprite";
      s.texture = textures.back();
      s.pixels = {0, 0, 32, 32};
      // Renderers need the pointer Add returns, because s ends with this pass of the loop.
      sprites.push_back(Engine::SpriteLibrary::Instance().Add(s));
    }
  }
  Engine::SpriteRenderer* Add(int i, const Engine::Sprite* sprite, int order = 0) {
    Engine::GameObject* go = Make("s");
    // Fills a 20 by 20 grid around the origin: i = 45 is column 5, row 2, at (-5, -8). From i =
    // 400 on, positions repeat.
    go->GetTransform().SetPosition({static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20 % 20) - 10.0f, 0});
    auto* r = go->AddComponent<Engine::SpriteRenderer>();
    r->SetSprite(sprite);
    r->sortingOrder = order;
    return r;
  }
  Engine::RenderSystem& system = game->Renderer();  // the game world's own, on the null device
  std::vector<std::shared_ptr<Engine::Texture>> textures;
  std::vector<const Engine::Sprite*> sprites;
};

TEST_F(BatchTest, OwnOverlayAndDissolveValuesStayInOneDrawCall) {
  for (int i = 0; i < 400; ++i) {
    // Each renderer gets material values of its own, which would mean up to 400 draws if they
    // counted as separate materials.
    Engine::Material& m = Add(i, sprites[0])->MaterialInstance();
    // The two cycles differ in length, so the pairs vary from sprite to sprite: i = 13 gets
    // overlay alpha 0.3 and dissolve 6/7.
    m.SetColor(Engine::Material::OVERLAY, {1, 0, 0, static_cast<float>(i % 10) / 10.0f});
    m.SetFloat(Engine::Material::DISOLVE, static_cast<float>(i % 7) / 7.0f);
  }
  Step();
  EXPECT_EQ(system.Stats().drawCalls, 1);
  EXPECT_EQ(system.Stats().quads, 400u);
  // The values really are in the vertices.
  bool sawOverlay = false, sawDissolve = false;
  for (const Engine::SpriteVertex& v : system.WorldBatch().Vertices()) {
    sawOverlay |= (v.overlay >> 24) != 0;
    sawDissolve |= v.disolve > 0.0f;
  }
  EXPECT_TRUE(sawOverlay && sawDissolve);
}

TEST_F(BatchTest, InterleavedAtlasesRegroupWithinAnOrderButNotAcrossOrders) {
  // Neighbours alternate between the atlases, so drawing in creation order would take 100 calls.
  for (int i = 0; i < 100; ++i) Add(i, sprites[static_cast<size_t>(i % 2)]);
  Step();
  EXPECT_EQ(system.Stats().drawCalls, 2);                                       // one per atlas
  // The sprite on order 0 uses atlas A and joins that order's existing run, adding no call.
  for (int i = 0; i < 10; ++i) Add(i, sprites[static_cast<size_t>(i % 2)], i);  // each on its own order
  Step();
  // Orders 1..9 alternate atlases, so each is its own call; order 1 (atlas B)
  // continues order 0's last run (also B) and joins it: 2 + 8.
  EXPECT_EQ(system.Stats().drawCalls, 10);
}

TEST_F(BatchTest, AMaterialParameterOtherThanThePerVertexPairSplitsTheDraw) {
  Engine::SpriteRenderer* a = Add(0, sprites[0]);
  Add(1, sprites[0]);
  // This value is not carried in the vertices, so two sprites with the same texture and order can
  // no longer share a draw.
  a->MaterialInstance().SetColor("_EdgeColor", {0, 1, 1, 1});
  Step();
  EXPECT_EQ(system.Stats().drawCalls, 2);
}

TEST_F(BatchTest, OffscreenSpritesAreCulled) {
  Add(0, sprites[0]);
  Engine::SpriteRenderer* far = Add(0, sprites[0]);
  // Moved before the step, since culling works from the position the object has then.
  far->GetTransform().SetPosition({500, 0, 0});
  Step();
  EXPECT_EQ(system.Stats().quads, 1u);
  // The step also records the culling result on the renderer itself.
  EXPECT_FALSE(far->IsVisible());
}

TEST(CameraTest, ScreenAndWorldConvertBothWaysAndVisibilityFollowsTheView) {
  // The screen size is static and shared by cameras, so it has to be set before any conversion
  // here.
  Engine::Camera::SetScreenSize(1280, 720);
  Engine::World world;
  Engine::GameObject* go = world.CreateGameObject("cam");
  go->GetTransform().SetPosition({3, -2, -10});
  auto* cam = go->AddComponent<Engine::Camera>();
  cam->orthographicSize = 5;
  // About 8.889, which makes the view run from -5.889 to 11.889 in x and from -7 to 3 in y.
  EXPECT_FLOAT_EQ(cam->HalfWidth(), 5.0f * 1280.0f / 720.0f);
  // The centre and two points close to opposite corners of that view.
  for (Engine::Vec2 p : {Engine::Vec2{3, -2}, Engine::Vec2{-4.5f, 2.9f}, Engine::Vec2{11.8f, -6.9f}}) {
    const Engine::Vec2 back = cam->ScreenToWorld(cam->WorldToScreen(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
  }
  // World y points up and screen y points down, so the top edge at -2 + 5 = 3 lands on row 0.
  const Engine::Vec2 topLeft = cam->WorldToScreen({3 - cam->HalfWidth(), 3});
  EXPECT_NEAR(topLeft.x, 0, 1e-3f);
  EXPECT_NEAR(topLeft.y, 0, 1e-3f);
  EXPECT_TRUE(cam->IsVisible({3, -2, 0.1f, 0.1f}));
  // The rectangle is given by its low corner and size. Starting at 11.839 it just enters the view,
  // whose right edge is at 11.889; the next one starts at 11.939 and stays outside.
  EXPECT_TRUE(cam->IsVisible({3 + cam->HalfWidth() - 0.05f, 0, 1, 1}));  // straddles the edge
  EXPECT_FALSE(cam->IsVisible({3 + cam->HalfWidth() + 0.05f, 0, 1, 1}));
  EXPECT_FALSE(cam->IsVisible({3, 3.5f, 1, 1}));

  // Pixel perfect: 720 pixels at 36 per unit is a half height of 10, whatever the size says;
  // the view centre lands on whole pixels.
  auto* pp = go->AddComponent<Engine::PixelPerfectCamera>();
  pp->pixelsPerUnit = 36;
  // At 36 pixels per unit, x is 0.36 of a pixel and rounds to 0, while y is 0.72 and rounds to 1.
  go->GetTransform().SetPosition({0.01f, 0.02f, -10});
  EXPECT_FLOAT_EQ(cam->HalfHeight(), 10.0f);
  EXPECT_FLOAT_EQ(cam->ViewCenter().x * 36.0f, 0.0f);
  EXPECT_NEAR(cam->ViewCenter().y * 36.0f, 1.0f, 1e-4f);
  // With the component disabled, the camera goes back to its own size of 5.
  pp->SetEnabled(false);
  EXPECT_FLOAT_EQ(cam->HalfHeight(), 5.0f);
  cam->orthographicSize = 0;  // never a division by zero
  EXPECT_GT(cam->HalfHeight(), 0.0f);
  const Engine::Vec2 s = cam->WorldToScreen({0, 0});
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

TEST(AtlasMetadataTest, RoundTripsAndSkipsDamagedEntries) {
  Engine::AtlasMetadata atlas;
  atlas.image = "sprites.png";
  atlas.width = 256;
  atlas.height = 128;
  atlas.sprites.push_back({"gem", 0, 0, 32, 32, 0.5f, 0.25f, 64, {1, 2, 3, 4}});
  atlas.sprites.push_back({"panel", 32, 0, 48, 48, 0, 0, 100, {12, 12, 12, 12}});
  atlas.clips.push_back({"gem_spin", 12, true, {"gem", "panel"}, {{0.1f, "Sparkle"}}});
  atlas.clips.push_back({"die", 6, false, {"gem"}, {}});
  std::string error;
  // Going through text and back also checks that floats such as 0.1f survive printing and parsing
  // exactly, as the comparison below needs.
  const auto back = Engine::ReadAtlasMetadata(nlohmann::json::parse(Engine::WriteAtlasMetadata(atlas).dump()), error);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, atlas);
  EXPECT_TRUE(error.empty());

  nlohmann::json damaged = Engine::WriteAtlasMetadata(atlas);
  damaged["sprites"][0]["w"] = -3;   // negative size
  // 250 + 48 = 298, past the image width of 256.
  damaged["sprites"][1]["x"] = 250;  // leaves the image
  damaged["sprites"].push_back("nonsense");
  damaged["clips"][0]["fps"] = 0;  // kept at its default, not a division by zero
  const auto partial = Engine::ReadAtlasMetadata(damaged, error);
  ASSERT_TRUE(partial.has_value());
  // Every sprite entry was bad and is dropped, yet the read succeeds and keeps the clips, even
  // though they name sprites that are gone.
  EXPECT_TRUE(partial->sprites.empty());
  EXPECT_GT(partial->clips[0].fps, 0.0f);
  // The message names the bad entry by its index.
  EXPECT_NE(error.find("sprite 0"), std::string::npos);
  // A document of another kind is refused as a whole, unlike one with damaged entries.
  EXPECT_FALSE(Engine::ReadAtlasMetadata(nlohmann::json{{"kind", "Scene"}}, error).has_value());

  // Members of the wrong type, or numbers past a float, are skipped rather than thrown or converted.
  nlohmann::json wrongTypes = Engine::WriteAtlasMetadata(atlas);
  wrongTypes["kind"] = 7;
  EXPECT_FALSE(Engine::ReadAtlasMetadata(wrongTypes, error).has_value());
  // Restored because a wrong kind ends the read, and the damage below would never be reached.
  wrongTypes["kind"] = "SpriteAtlas";
  wrongTypes["image"] = 5;
  wrongTypes["width"] = "wide";
  // 1e300 is a valid double but far beyond the largest float, about 3.4e38.
  wrongTypes["sprites"][0]["pivot"] = {1e300, 0.5};
  wrongTypes["clips"][0]["loop"] = "yes";
  wrongTypes["clips"][0]["events"][0]["time"] = -1e300;
  const auto survived = Engine::ReadAtlasMetadata(wrongTypes, error);
  ASSERT_TRUE(survived.has_value());
  EXPECT_EQ(survived->image, "");
  // The JSON no longer holds a usable pivot, so the 0.5 seen here is the default, which equals the
  // value written.
  EXPECT_FLOAT_EQ(survived->sprites[0].pivotX, atlas.sprites[0].pivotX);
  // A bad loop flag falls back to true, while an event with a bad time is dropped entirely,
  // because it has no moment to fire at.
  EXPECT_TRUE(survived->clips[0].loop);
  EXPECT_TRUE(survived->clips[0].events.empty());
}

// Art that outgrows one texture comes as pages listed by the first file; a
// page name that could reach outside the atlas's folder is refused.
TEST(AtlasMetadataTest, PagesRoundTripAndOnlyPlainNamesBesideTheAtlasAreKept) {
  Engine::AtlasMetadata atlas;
  atlas.image = "sprites.png";
  atlas.width = atlas.height = 64;
  atlas.pages = {"sprites_1.json", "sprites_2.json"};
  std::string error;
  const auto back = Engine::ReadAtlasMetadata(nlohmann::json::parse(Engine::WriteAtlasMetadata(atlas).dump()), error);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->pages, atlas.pages);
  EXPECT_TRUE(error.empty());

  nlohmann::json doc = Engine::WriteAtlasMetadata(atlas);
  // Besides the first, each entry breaks one rule: it has a folder part, is hidden, does not end
  // in .json, is not a string or carries a drive prefix.
  doc["pages"] = {
      "sprites_1.json", "../elsewhere.json", "/etc/passwd.json", "sub/page.json", ".hidden.json", "sprites_2.png", 7,
      "C:page.json"};
  const auto kept = Engine::ReadAtlasMetadata(doc, error);
  ASSERT_TRUE(kept.has_value());
  // Bad names are dropped one by one, so the good page survives and the read still succeeds.
  EXPECT_EQ(kept->pages, std::vector<std::string>{"sprites_1.json"});
  EXPECT_NE(error.find("page"), std::string::npos);
}

}  // namespace
}  // namespace Testing

namespace Testing {
namespace {

// The first file brings its pages: a sprite on the second page is found, and
// a missing page is reported while the first page's sprites stay usable.
TEST(SpriteLibraryTest, AnAtlasLoadsTheSpritesOfItsPages) {
  Engine::LogCapture logs;
  const std::string dir = ::testing::TempDir() + "/paged_atlas";
  std::filesystem::create_directories(dir);
  // 8 * 8 pixels of 4 bytes each, all opaque white; the 8 * 4 passed below is the length of a row
  // in bytes.
  const std::vector<uint8_t> pixels(8 * 8 * 4, 255);
  ASSERT_NE(stbi_write_png((dir + "/art.png").c_str(), 8, 8, 4, pixels.data(), 8 * 4), 0);
  ASSERT_NE(stbi_write_png((dir + "/art_1.png").c_str(), 8, 8, 4, pixels.data(), 8 * 4), 0);
  // Describes a page whose single sprite covers the whole 8 by 8 image.
  auto page = [](const std::string& image, const std::string& sprite) {
    Engine::AtlasMetadata meta;
    meta.image = image;
    meta.width = meta.height = 8;
    meta.sprites.push_back({sprite, 0, 0, 8, 8, 0.5f, 0.5f, 64, {0, 0, 0, 0}});
    return meta;
  };
  Engine::AtlasMetadata first = page("art.png", "paged_first");
  first.pages = {"art_1.json"};
  // The clip is listed on the first page but takes one frame from each page.
  first.clips.push_back({"paged_clip", 8, true, {"paged_first", "paged_second"}, {}});
  // Both streams are temporaries that close with their statements, so the files are complete
  // before LoadAtlas reads them.
  std::ofstream(dir + "/art.json") << Engine::WriteAtlasMetadata(first).dump();
  std::ofstream(dir + "/art_1.json") << Engine::WriteAtlasMetadata(page("art_1.png", "paged_second")).dump();

  // One instance serves the whole test program, so sprites added here stay in it, and their names
  // must not clash with those of other tests.
  Engine::SpriteLibrary& lib = Engine::SpriteLibrary::Instance();
  EXPECT_TRUE(lib.LoadAtlas(dir + "/art.json"));
  const Engine::Sprite* second = lib.Find("paged_second");
  ASSERT_NE(second, nullptr);
  ASSERT_NE(lib.Find("paged_first"), nullptr);
  EXPECT_NE(second->texture, lib.Find("paged_first")->texture) << "each page is a texture of its own";
  EXPECT_NE(lib.FindClip("paged_clip"), nullptr);

  std::filesystem::remove(dir + "/art_1.json");
  // One missing page makes the result false, even though the first file itself still loads.
  EXPECT_FALSE(lib.LoadAtlas(dir + "/art.json"));
  EXPECT_TRUE(logs.Contains("render.atlas_missing"));
  EXPECT_NE(lib.Find("paged_first"), nullptr);
}

TEST(SpriteLibraryTest, BrokenAtlasFilesAndUnknownNamesAreReportedOnceAndDrawNothing) {
  Engine::LogCapture logs;
  Engine::SpriteLibrary& lib = Engine::SpriteLibrary::Instance();
  EXPECT_FALSE(lib.LoadAtlas("/nonexistent/sprites.json"));
  EXPECT_TRUE(logs.Contains("render.atlas_missing"));
  const std::string dir = ::testing::TempDir();
  {
    std::ofstream(dir + "/broken_atlas.json") << "{ not json";
    // Valid JSON this time, so the load gets past parsing and fails on the image, which is logged
    // as a different event.
    std::ofstream(dir + "/no_image.json") << R"({"kind": "SpriteAtlas", "image": "missing.png", "sprites": []})";
  }
  EXPECT_FALSE(lib.LoadAtlas(dir + "/broken_atlas.json"));
  EXPECT_TRUE(logs.Contains("render.atlas_broken"));
  // A FIFO in the atlas's place is refused, not waited on for ever.
  const std::string fifo = dir + "/fifo_atlas.json";
  ::unlink(fifo.c_str());
  // mkfifo fails if the path already exists, hence the unlink before it. Opening a FIFO for
  // reading normally blocks until a writer appears.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(lib.LoadAtlas(fifo));
  EXPECT_TRUE(logs.Contains("is a FIFO, not a file"));
  ::unlink(fifo.c_str());
  EXPECT_FALSE(lib.LoadAtlas(dir + "/no_image.json"));
  EXPECT_TRUE(logs.Contains("render.texture_load"));
  EXPECT_EQ(lib.Find("no_such_sprite_anywhere"), nullptr);
  EXPECT_EQ(lib.Find("no_such_sprite_anywhere"), nullptr);
  // Two lookups of the same unknown name leave one log line, so a sprite missing in every frame
  // does not flood the log.
  EXPECT_EQ(logs.CountContaining("no_such_sprite_anywhere"), 1);
  // A sprite made in code without a pixel density gets one instead of an infinite size.
  Engine::Sprite s;
  s.name = "zero_ppu";
  s.pixelsPerUnit = 0;
  s.pixels = {0, 0, 8, 8};
  EXPECT_GT(lib.Add(s)->SizeInUnits().x, 0.0f);
  // An infinite size would pass the check above zero, so this upper bound is the one that catches
  // it.
  EXPECT_LT(lib.Find("zero_ppu")->SizeInUnits().x, 1e6f);
}

}  // namespace
}  // namespace Testing
