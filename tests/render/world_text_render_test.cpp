// The shipped damage number drawn by the real GL renderer: a light fill with
// an ink outline around it on every side (so it reads over any ground), faded
// out at the end of its life and gone once it is back in its pool.
#include "engine/content/AssetStore.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UIScreen.h"
#include "game/ui/WorldSpaceTextManager.h"
#include "tests/render/RenderFixture.h"

namespace {

using Brannoch::UI::WorldSpaceTextManager;
using Testing::Rgba;

int Luma(Rgba p) {
  return (p.r * 3 + p.g * 6 + p.b) / 10;
}
bool IsFill(Rgba p) {
  return Luma(p) > 200;
}
bool IsInk(Rgba p) {
  return Luma(p) < 45;
}  // the ground below is about 90

class WorldTextRenderTest : public Testing::RenderTest {
 protected:
  WorldTextRenderTest() {
    if (!Ready()) return;
    camera->backgroundColor = {0.239f, 0.4f, 0.278f, 1.0f};  // the grass
    Engine::UI::Screen::Set({SIZE, SIZE});
    Engine::UI::FontLibrary::Instance().Register("ui_bold", {{"truetype/noto/NotoSans-Bold.ttf", 0}});
    Engine::UI::FontLibrary::Instance().Install();
    world->SetContentRoot(BRANNOCH_CONTENT_DIR);
    Engine::GameObject* original = world->Assets().LoadTemplate("templates/ui/world_space_text.json");
    if (original == nullptr) return;
    Engine::GameObject* root = world->Instantiate(*original);
    // Canvas units are screen pixels: a number as large as on a phone, in a small window.
    if (auto* scaler = root->GetComponent<Engine::UI::CanvasScaler>()) scaler->SetEnabled(false);
    manager = root->GetComponent<WorldSpaceTextManager>();
    // Held in place: the window is smaller than the rise.
    if (manager != nullptr) manager->maxY = 0.0f;
    Step();
  }
  ~WorldTextRenderTest() override {
    Engine::UI::Fonts::SetResolver({});
    Engine::UI::FontLibrary::Instance().Clear();
    Engine::UI::Screen::Set({1280, 720});
  }
  int Count(bool (*kind)(Rgba)) const {
    int n = 0;
    for (int y = 0; y < SIZE; ++y) {
      for (int x = 0; x < SIZE; ++x) n += kind(At({static_cast<float>(x), static_cast<float>(y)})) ? 1 : 0;
    }
    return n;
  }
  WorldSpaceTextManager* manager = nullptr;
};

TEST_F(WorldTextRenderTest, ANumberIsAFillInsideAnInkOutlineAndFadesAway) {
  if (!Ready()) GTEST_SKIP() << "no GL";
  ASSERT_NE(manager, nullptr);
  manager->SpawnText({0.0f, -1.5f}, "88");
  StepSeconds(0.3f);  // past its pop, at its resting size
  Render();
  const int fill = Count(IsFill);
  EXPECT_GT(fill, 100) << "the digits are drawn";
  EXPECT_GT(Count(IsInk), fill / 3) << "with their outline";
  // From the fill's edge, the next pixels in each direction are ink, not the
  // ground: all but the middle of the digits' small holes, a few percent of
  // the edges (a whole layer missing leaves a fifth bare).
  int edges = 0, bare = 0;
  const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (int y = 0; y < SIZE; ++y) {
    for (int x = 0; x < SIZE; ++x) {
      if (!IsFill(At({static_cast<float>(x), static_cast<float>(y)}))) continue;
      for (const auto& step : steps) {
        int k = 1;
        Rgba p{};
        for (; k <= 4; ++k) {
          p = At({static_cast<float>(x + step[0] * k), static_cast<float>(y + step[1] * k)});
          if (!IsFill(p)) break;
        }
        if (k > 4 || p.r < 0) continue;  // inside the stroke, or the window's edge
        ++edges;
        bool ink = false;
        for (int j = k; j <= k + 3 && !ink; ++j) {
          ink = IsInk(At({static_cast<float>(x + step[0] * j), static_cast<float>(y + step[1] * j)}));
        }
        bare += ink ? 0 : 1;
      }
    }
  }
  EXPECT_GT(edges, 50);
  EXPECT_LE(bare, edges / 8) << bare << " of " << edges << " edges of the fill touch the ground";

  StepSeconds(0.45f);  // 0.75 s of its 0.8 s
  Render();
  EXPECT_LT(Count(IsFill), fill / 4) << "faded near the end";
  StepSeconds(0.1f);
  Render();
  EXPECT_EQ(Count(IsFill), 0) << "gone once it is back in its pool";
  EXPECT_EQ(Count(IsInk), 0);
}

}  // namespace
